// Network identifiers (URLs, domain names, IP and MAC addresses) and browser user agents.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/rng.hpp"
#include "core/text.hpp"

namespace vantrel {

namespace net {
inline constexpr std::array<std::string_view, 8> kUrlPaths{
    "", "/about", "/contact", "/products", "/services", "/blog", "/api", "/docs",
};
inline constexpr std::array<std::string_view, 10> kDomainWords{
    "example", "test", "sample", "demo", "data", "info", "site", "web", "app", "api",
};
inline constexpr std::array<std::string_view, 30> kTopLevelDomains{
    "com", "org", "net", "edu", "gov", "io", "co", "us", "uk", "de", "fr", "jp", "cn", "au", "ca",
    "in", "br", "ru", "it", "es", "nl", "se", "no", "fi", "dk", "pl", "cz", "at", "ch", "be",
};
inline constexpr std::array<std::string_view, 1> kWindowsVersions{"10.0"};
inline constexpr std::array<std::string_view, 11> kMacVersions{
    "10_15_7", "11_0", "11_6", "12_0", "12_6", "13_0", "13_5", "14_0", "14_3", "14_5", "15_0",
};
inline constexpr std::array<std::string_view, 2> kLinuxPlatforms{"X11; Linux x86_64", "X11; Linux aarch64"};

// Decimal digits of v, without padding.
inline void append_decimal(std::string& out, std::uint64_t v) {
    char buf[20];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, static_cast<std::size_t>(end - buf));
}

// Two decimal digits, zero-padded (v < 100).
inline void append_two_digits(std::string& out, std::uint32_t v) {
    const char d[2] = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    out.append(d, 2);
}

// Exactly `digits` lowercase hexadecimal digits of the low bits of v, zero-padded.
inline void append_hex_digits(std::string& out, std::uint64_t v, int digits) {
    constexpr char kHex[] = "0123456789abcdef";
    char buf[16];
    for (int i = digits - 1; i >= 0; --i) {
        buf[i] = kHex[v & 0xF];
        v >>= 4;
    }
    out.append(buf, static_cast<std::size_t>(digits));
}
}  // namespace net

// A domain word, ".", a top-level domain.
void append_domain_name(VantrelRng& rng, std::string& out);
// "https://", a domain name and one of eight short paths (one of them empty).
void append_url(VantrelRng& rng, std::string& out);
// First octet 1-255, two free middle octets, last octet 1-254.
void append_ipv4(VantrelRng& rng, std::string& out);
// Eight four-digit groups, never shortened (39 characters).
void append_ipv6(VantrelRng& rng, std::string& out);
// Six bytes as colon-separated lowercase hex; the group bit is cleared so the address is unicast.
void append_mac_address(VantrelRng& rng, std::string& out);
// The platform inside the parentheses of a user agent: Windows, macOS or Linux, one third each.
void append_platform(VantrelRng& rng, std::string& out);
void append_chrome_ua(VantrelRng& rng, std::string& out);
void append_firefox_ua(VantrelRng& rng, std::string& out);
void append_safari_ua(VantrelRng& rng, std::string& out);
// One of the three browser families, one third each, then that family's string.
void append_user_agent(VantrelRng& rng, std::string& out);

inline std::string generate_domain_name(VantrelRng& rng) { return returning<append_domain_name>(rng); }
inline std::string generate_url(VantrelRng& rng) { return returning<append_url>(rng); }
inline std::string generate_ipv4(VantrelRng& rng) { return returning<append_ipv4>(rng); }
inline std::string generate_ipv6(VantrelRng& rng) { return returning<append_ipv6>(rng); }
inline std::string generate_mac_address(VantrelRng& rng) { return returning<append_mac_address>(rng); }
inline std::string generate_platform(VantrelRng& rng) { return returning<append_platform>(rng); }
inline std::string generate_chrome_ua(VantrelRng& rng) { return returning<append_chrome_ua>(rng); }
inline std::string generate_firefox_ua(VantrelRng& rng) { return returning<append_firefox_ua>(rng); }
inline std::string generate_safari_ua(VantrelRng& rng) { return returning<append_safari_ua>(rng); }
inline std::string generate_user_agent(VantrelRng& rng) { return returning<append_user_agent>(rng); }

}  // namespace vantrel
