// Faker methods for network identifiers and browser user agents.
#include "providers/network.hpp"
#include "python/web_methods.hpp"

namespace vantrel::py {

namespace {

// Every method in this table is registered with this access mode.
constexpr auto X = Access::Exclusive;

// Each pair uses plain_single and plain_batch from web_methods.hpp with the same appender, so a
// single value and a batch value are drawn the same way.
constexpr auto kUrl = method("url", X, &plain_single<append_url>, "Generate a single random URL.");
constexpr auto kUrls = method("urls", X, &plain_batch<append_url>, "Generate a batch of random URLs.", req("n"));
constexpr auto kDomainName =
    method("domain_name", X, &plain_single<append_domain_name>, "Generate a single random domain name.");
constexpr auto kDomainNames = method("domain_names", X, &plain_batch<append_domain_name>,
                                     "Generate a batch of random domain names.", req("n"));
constexpr auto kIpv4 = method("ipv4", X, &plain_single<append_ipv4>, "Generate a single random IPv4 address.");
constexpr auto kIpv4s =
    method("ipv4s", X, &plain_batch<append_ipv4>, "Generate a batch of random IPv4 addresses.", req("n"));
constexpr auto kIpv6 = method("ipv6", X, &plain_single<append_ipv6>, "Generate a single random IPv6 address.");
constexpr auto kIpv6s =
    method("ipv6s", X, &plain_batch<append_ipv6>, "Generate a batch of random IPv6 addresses.", req("n"));
constexpr auto kMacAddress =
    method("mac_address", X, &plain_single<append_mac_address>, "Generate a single random MAC address.");
constexpr auto kMacAddresses = method("mac_addresses", X, &plain_batch<append_mac_address>,
                                      "Generate a batch of random MAC addresses.", req("n"));
// user_agent draws from its own appender; chrome, firefox and safari each draw from one browser's
// appender.
constexpr auto kUserAgent =
    method("user_agent", X, &plain_single<append_user_agent>, "Generate a single random user agent string.");
constexpr auto kUserAgents = method("user_agents", X, &plain_batch<append_user_agent>,
                                    "Generate a batch of random user agent strings.", req("n"));
constexpr auto kChrome = method("chrome", X, &plain_single<append_chrome_ua>, "Generate a single Chrome user agent string.");
constexpr auto kChromes =
    method("chromes", X, &plain_batch<append_chrome_ua>, "Generate a batch of Chrome user agent strings.", req("n"));
constexpr auto kFirefox =
    method("firefox", X, &plain_single<append_firefox_ua>, "Generate a single Firefox user agent string.");
constexpr auto kFirefoxes = method("firefoxes", X, &plain_batch<append_firefox_ua>,
                                   "Generate a batch of Firefox user agent strings.", req("n"));
constexpr auto kSafari = method("safari", X, &plain_single<append_safari_ua>, "Generate a single Safari user agent string.");
constexpr auto kSafaris =
    method("safaris", X, &plain_batch<append_safari_ua>, "Generate a batch of Safari user agent strings.", req("n"));

// Eighteen entries, each single method followed by its batch form; the span handed out by
// network_methods points into this static array.
constexpr MethodEntry kTable[] = {
    entry<kUrl>(),        entry<kUrls>(),         entry<kDomainName>(), entry<kDomainNames>(), entry<kIpv4>(),
    entry<kIpv4s>(),      entry<kIpv6>(),         entry<kIpv6s>(),      entry<kMacAddress>(),  entry<kMacAddresses>(),
    entry<kUserAgent>(),  entry<kUserAgents>(),   entry<kChrome>(),     entry<kChromes>(),     entry<kFirefox>(),
    entry<kFirefoxes>(),  entry<kSafari>(),       entry<kSafaris>(),
};

}  // namespace

// Returns a view over kTable without copying it.
std::span<const MethodEntry> network_methods() { return kTable; }

}  // namespace vantrel::py
