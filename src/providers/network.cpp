// Network identifiers and browser user agents.
#include "providers/network.hpp"

namespace vantrel {

using namespace net;

// The build fails if any table changes size, so counts stated elsewhere, such as the eight URL
// paths, stay true; the one-entry Windows table means every Windows platform string carries the
// same version.
static_assert(kUrlPaths.size() == 8 && kDomainWords.size() == 10 && kTopLevelDomains.size() == 30);
static_assert(kWindowsVersions.size() == 1 && kMacVersions.size() == 11 && kLinuxPlatforms.size() == 2);

namespace {

// Each browser string uses its WebKit token twice, after "AppleWebKit/" and after "Safari/", so
// the two always agree.
constexpr std::string_view kChromeWebKit = "537.36";
constexpr std::string_view kSafariWebKit = "605.1.15";

}  // namespace

// The word is drawn before the top-level domain; swapping the draws changes which names a given
// sequence of draws yields.
void append_domain_name(VantrelRng& rng, std::string& out) {
    const std::string_view word = rng.choose(kDomainWords);
    const std::string_view tld = rng.choose(kTopLevelDomains);
    out.append(word);
    out.push_back('.');
    out.append(tld);
}

void append_url(VantrelRng& rng, std::string& out) {
    out.append("https://");
    append_domain_name(rng, out);
    out.append(rng.choose(kUrlPaths));
}

void append_ipv4(VantrelRng& rng, std::string& out) {
    // The first octet skips 0 and the last skips 0 and 255; the middle octets take the low 8 bits
    // of a 32-bit draw, so each of 0-255 can appear.
    const std::uint32_t a = rng.draw_int_in<std::uint32_t>(1, 255);
    const std::uint32_t b = rng.draw_u32() & 0xFF;
    const std::uint32_t c = rng.draw_u32() & 0xFF;
    const std::uint32_t d = rng.draw_int_in<std::uint32_t>(1, 254);
    char buf[15];
    char* p = buf;
    for (const std::uint32_t octet : {a, b, c, d}) {
        // A dot goes before every octet except the first, which is recognised by p still being at
        // the start of the buffer.
        if (p != buf) *p++ = '.';
        p = std::to_chars(p, buf + sizeof buf, octet).ptr;
    }
    out.append(buf, static_cast<std::size_t>(p - buf));
}

void append_ipv6(VantrelRng& rng, std::string& out) {
    constexpr char kHex[] = "0123456789abcdef";
    // 39 characters are eight groups of four digits plus seven colons; group g starts at 5 * g,
    // and only groups 0 to 6 write a colon after themselves.
    char buf[39];
    for (int g = 0; g < 8; ++g) {
        // Every nibble is written, most significant first, so leading zeros stay: 0x00a3 becomes
        // "00a3".
        const std::uint32_t v = rng.draw_u32() & 0xFFFF;
        char* p = buf + 5 * g;
        p[0] = kHex[(v >> 12) & 0xF];
        p[1] = kHex[(v >> 8) & 0xF];
        p[2] = kHex[(v >> 4) & 0xF];
        p[3] = kHex[v & 0xF];
        if (g < 7) p[4] = ':';
    }
    out.append(buf, sizeof buf);
}

void append_mac_address(VantrelRng& rng, std::string& out) {
    std::uint8_t bytes[6];
    rng.draw_bytes(bytes, 6);
    // A set group bit would make this a multicast address, which no interface carries as its own.
    bytes[0] &= 0xFE;
    constexpr char kHex[] = "0123456789abcdef";
    // 17 characters are six two-digit bytes and five colons.
    char buf[17];
    for (int i = 0; i < 6; ++i) {
        char* p = buf + 3 * i;
        p[0] = kHex[bytes[i] >> 4];
        p[1] = kHex[bytes[i] & 0xF];
        if (i < 5) p[2] = ':';
    }
    out.append(buf, sizeof buf);
}

void append_platform(VantrelRng& rng, std::string& out) {
    // 0 gives Windows, 1 macOS and 2 Linux.
    switch (rng.draw_int_in<std::uint32_t>(0, 2)) {
        case 0:
            out.append("Windows NT ");
            out.append(rng.choose(kWindowsVersions));
            out.append("; Win64; x64");
            break;
        case 1:
            out.append("Macintosh; Intel Mac OS X ");
            out.append(rng.choose(kMacVersions));
            break;
        default:
            out.append(rng.choose(kLinuxPlatforms));
            break;
    }
}

void append_chrome_ua(VantrelRng& rng, std::string& out) {
    // The version numbers are drawn before the platform, so the platform's draws follow them in
    // the stream.
    const std::uint32_t major = rng.draw_int_in<std::uint32_t>(110, 131);
    const std::uint32_t build = rng.draw_int_in<std::uint32_t>(0, 9999);
    const std::uint32_t patch = rng.draw_int_in<std::uint32_t>(0, 999);
    out.append("Mozilla/5.0 (");
    append_platform(rng, out);
    out.append(") AppleWebKit/");
    out.append(kChromeWebKit);
    out.append(" (KHTML, like Gecko) Chrome/");
    append_decimal(out, major);
    out.append(".0.");
    append_decimal(out, build);
    out.push_back('.');
    append_decimal(out, patch);
    out.append(" Safari/");
    out.append(kChromeWebKit);
}

void append_safari_ua(VantrelRng& rng, std::string& out) {
    // Safari strings are always macOS and never call append_platform; the macOS version is drawn
    // first.
    const std::string_view mac = rng.choose(kMacVersions);
    const std::uint32_t major = rng.draw_int_in<std::uint32_t>(15, 17);
    const std::uint32_t minor = rng.draw_int_in<std::uint32_t>(0, 6);
    out.append("Mozilla/5.0 (Macintosh; Intel Mac OS X ");
    out.append(mac);
    out.append(") AppleWebKit/");
    out.append(kSafariWebKit);
    out.append(" (KHTML, like Gecko) Version/");
    append_decimal(out, major);
    out.push_back('.');
    append_decimal(out, minor);
    out.append(" Safari/");
    out.append(kSafariWebKit);
}

void append_firefox_ua(VantrelRng& rng, std::string& out) {
    // One drawn version goes into both the "rv:" token and the Firefox token, so the two always
    // match.
    const std::uint32_t version = rng.draw_int_in<std::uint32_t>(110, 133);
    out.append("Mozilla/5.0 (");
    append_platform(rng, out);
    out.append("; rv:");
    append_decimal(out, version);
    out.append(".0) Gecko/20100101 Firefox/");
    append_decimal(out, version);
    out.append(".0");
}

void append_user_agent(VantrelRng& rng, std::string& out) {
    // 0 gives Chrome, 1 Firefox and 2 Safari.
    switch (rng.draw_int_in<std::uint32_t>(0, 2)) {
        case 0: append_chrome_ua(rng, out); break;
        case 1: append_firefox_ua(rng, out); break;
        default: append_safari_ua(rng, out); break;
    }
}

}  // namespace vantrel
