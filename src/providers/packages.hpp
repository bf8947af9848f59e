// Software package identifiers: commit hashes, versions and version requirements, package names
// of several ecosystems, licence identifiers and git-hosting user names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/rng.hpp"
#include "core/text.hpp"

namespace vantrel {

namespace packages {

// Lowercase words for building package names. The declared size 245 must change together with the
// list, since a list longer than the array is a compile error. Some words, such as "async", are
// also in kAdjectives, and near pairs such as "db" and "database" or "util" and "utils" sit side
// by side, so the entries are not all distinct in meaning.
inline constexpr std::array<std::string_view, 245> kNouns{
    "adapter",    "agent",       "api",        "archive",    "assembly",     "async",      "audit",
    "auth",       "backup",      "bench",      "binding",    "blob",         "bot",        "bridge",
    "broker",     "buffer",      "builder",    "bundle",     "byte",         "cache",      "canvas",
    "cert",       "chain",       "channel",    "chart",      "cipher",       "cli",        "client",
    "cluster",    "codec",       "collector",  "command",    "compiler",     "config",     "connector",
    "console",    "container",   "context",    "cookie",     "core",         "counter",    "crypto",
    "cursor",     "daemon",      "data",       "database",   "db",           "debugger",   "decoder",
    "delta",      "dispatch",    "doc",        "driver",     "editor",       "emitter",    "encoder",
    "engine",     "entry",       "env",        "event",      "executor",     "export",     "factory",
    "feed",       "fetch",       "field",      "filter",     "finder",       "firewall",   "flag",
    "flow",       "format",      "forwarder",  "frame",      "gateway",      "graph",      "handler",
    "hash",       "helper",      "hook",       "http",       "image",        "importer",   "index",
    "inspector",  "installer",   "io",         "iterator",   "jobs",         "json",       "key",
    "keyring",    "kit",         "layer",      "layout",     "lexer",        "lib",        "lint",
    "list",       "loader",      "lock",       "log",        "logger",       "loop",       "macro",
    "manager",    "map",         "marshaller", "matcher",    "matrix",       "memo",       "menu",
    "merger",     "meta",        "meter",      "metric",     "middleware",   "migrator",   "mock",
    "model",      "module",      "monitor",    "namespace",  "net",          "node",       "normalizer",
    "notifier",   "observer",    "orchestrator", "orm",      "output",       "packager",   "page",
    "panel",      "parser",      "patch",      "path",       "pipe",         "pipeline",   "planner",
    "plugin",     "policy",      "pool",       "process",    "profile",      "promise",    "protocol",
    "provider",   "proxy",       "pubsub",     "publisher",  "queue",        "query",      "reactor",
    "reader",     "reducer",     "registry",   "release",    "render",       "repo",       "reporter",
    "request",    "resolver",    "resource",   "response",   "rest",         "retry",      "route",
    "router",     "rule",        "runtime",    "sampler",    "scanner",      "scheduler",  "schema",
    "scope",      "script",      "sdk",        "search",     "secret",       "selector",   "semaphore",
    "serializer", "server",      "service",    "session",    "shader",       "shard",      "shim",
    "signal",     "slice",       "slot",       "socket",     "spec",         "splitter",   "stack",
    "stage",      "state",       "store",      "stream",     "string",       "subscriber", "supervisor",
    "switch",     "sync",        "table",      "tag",        "task",         "template",   "tensor",
    "theme",      "thread",      "timer",      "token",      "tool",         "tracer",     "tracker",
    "transform",  "translator",  "tree",       "trigger",    "tuple",        "types",      "ui",
    "upload",     "uri",         "url",        "user",       "util",         "utils",      "validator",
    "vault",      "vector",      "version",    "view",       "visitor",      "walker",     "watcher",
    "web",        "websocket",   "worker",     "wrapper",    "xml",          "yaml",       "zone",
};

// Like kNouns, every entry holds only lowercase ASCII letters, with no hyphen, underscore or digit
// inside a word. Any separator between an adjective and a noun therefore has to come from outside
// the table.
inline constexpr std::array<std::string_view, 67> kAdjectives{
    "async",      "atomic",   "auto",     "basic",      "batch",     "better",   "bulk",     "clean",
    "compact",    "concurrent", "deep",   "distributed", "easy",     "eager",    "embedded", "fast",
    "flex",       "global",   "hyper",    "immutable",  "inline",    "instant",  "isolated", "lazy",
    "light",      "live",     "local",    "managed",    "mega",      "micro",    "mini",     "minimal",
    "modern",     "modular",  "nano",     "native",     "neo",       "nested",   "parallel", "persistent",
    "plain",      "portable", "pretty",   "pure",       "quick",     "rapid",    "realtime", "remote",
    "resilient",  "robust",   "safe",     "scalable",   "shared",    "simple",   "smart",    "smol",
    "sparse",     "static",   "stateless", "strict",    "super",     "swift",    "tiny",     "typed",
    "ultra",      "virtual",  "zero",
};

// These are the PEP 440 pre-release spellings, where a, b and rc stand for alpha, beta and release
// candidate. They are shorter than the semver tags in kSemverPreTags, so the two lists are not
// interchangeable.
inline constexpr std::array<std::string_view, 3> kPypiPreTags{"a", "b", "rc"};

inline constexpr std::array<std::string_view, 50> kSpdxLicenses{
    "MIT",           "Apache-2.0",      "BSD-2-Clause",      "BSD-3-Clause",     "BSD-4-Clause",
    "0BSD",          "GPL-2.0-only",    "GPL-2.0-or-later",  "GPL-3.0-only",     "GPL-3.0-or-later",
    "LGPL-2.0-only", "LGPL-2.0-or-later", "LGPL-2.1-only",   "LGPL-2.1-or-later", "LGPL-3.0-only",
    "LGPL-3.0-or-later", "AGPL-3.0-only", "AGPL-3.0-or-later", "MPL-2.0",        "ISC",
    "Unlicense",     "CC0-1.0",         "CC-BY-4.0",         "CC-BY-SA-4.0",     "CC-BY-NC-4.0",
    "CC-BY-NC-SA-4.0", "CC-BY-ND-4.0",  "CC-BY-NC-ND-4.0",   "Zlib",             "Artistic-2.0",
    "EPL-1.0",       "EPL-2.0",         "EUPL-1.1",          "EUPL-1.2",         "BSL-1.0",
    "WTFPL",         "CDDL-1.0",        "CDDL-1.1",          "BlueOak-1.0.0",    "PostgreSQL",
    "Python-2.0",    "OFL-1.1",         "Ruby",              "MS-PL",            "MS-RL",
    "AFL-3.0",       "NCSA",            "OSL-3.0",           "UPL-1.0",          "X11",
};

// Maven version qualifiers, keeping the mixed case in which they are written: SNAPSHOT in
// capitals, Final capitalised, alpha and beta in lowercase. The numbered qualifiers, such as RC1,
// M2 and CR1, carry their number inside the string.
inline constexpr std::array<std::string_view, 11> kMavenQualifiers{
    "SNAPSHOT", "RELEASE", "Final", "RC1", "RC2", "RC3", "M1", "M2", "alpha", "beta", "CR1",
};

// Candidates for the first segment of a reverse-domain name. All are lowercase and contain no dot.
inline constexpr std::array<std::string_view, 9> kMavenTopLevel{"com", "org", "io",  "net", "dev",
                                                                 "co",  "tech", "app", "xyz"};

// Each entry is a single dot-free, lowercase word, so each one counts as exactly one segment of a
// dotted name.
inline constexpr std::array<std::string_view, 20> kMavenOrgParts{
    "acme",  "example", "widgets", "foo",   "bar",  "baz",   "quux",  "corp",  "labs",  "tools",
    "systems", "soft",  "works",   "studio", "group", "craft", "forge", "hub", "chain", "hq",
};

// npm scope names without the leading @. Organisation-style and placeholder scopes ("myorg",
// "acme", "example") sit alongside the real registry scopes.
inline constexpr std::array<std::string_view, 18> kNpmScopes{
    "types", "babel", "angular", "nrwl", "nx",     "aws-sdk", "azure",   "stripe",  "nestjs",
    "vue",   "rollup", "svelte", "prisma", "google", "sentry", "myorg", "acme", "example",
};

// Every tag is purely alphanumeric, which satisfies semver's rule that pre-release identifiers use
// only alphanumerics and hyphens.
inline constexpr std::array<std::string_view, 5> kSemverPreTags{"alpha", "beta", "rc", "pre", "dev"};

}  // namespace packages

// Major, minor and patch that every version-shaped identifier starts from.
struct VersionTriple {
    // The fields are unsigned 32-bit, so a part can never be negative. The struct has no default
    // member initializers, so a VersionTriple declared without an initializer leaves all three
    // parts indeterminate.
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t patch;
};

// Majors lean to 0 and 1 (31% and 30%), thinning out up to 25; minor in [0, 20], patch in [0, 50].
VersionTriple semver_parts(VantrelRng& rng);

// Lowercase hex, two digits per byte, high nibble first.
std::string bytes_to_hex(const std::uint8_t* bytes, std::size_t n);

// Fixed widths of the hash forms: write exactly that many characters to out.
inline constexpr std::size_t kCommitShaWidth = 40, kShortCommitShaWidth = 7;
// out must point at room for at least kCommitShaWidth characters. No terminating null is part of
// that width, so a caller that needs a C string must add one itself.
void write_commit_sha(VantrelRng& rng, char* out);
// Same contract as write_commit_sha, but with room needed for kShortCommitShaWidth characters,
// which is seven.
void write_short_commit_sha(VantrelRng& rng, char* out);

// Every append_ function takes rng by non-const reference, so a call can advance the shared
// source. Reordering calls therefore changes the values that every later call produces from the
// same seed.
void append_commit_sha(VantrelRng& rng, std::string& out);
void append_short_commit_sha(VantrelRng& rng, std::string& out);
// append_semver_prerelease is declared separately from this function, so a plain semver is a form
// of its own and not a pre-release with the tag left out.
void append_semver(VantrelRng& rng, std::string& out);
void append_semver_prerelease(VantrelRng& rng, std::string& out);
void append_calver(VantrelRng& rng, std::string& out);
void append_spdx_license(VantrelRng& rng, std::string& out);
void append_git_username(VantrelRng& rng, std::string& out);
// The PyPI, Maven, npm, Cargo and gem functions each have their own declaration. Version text for
// one ecosystem is therefore a separate function from version text for another, even where the
// shapes look alike.
void append_pypi_version(VantrelRng& rng, std::string& out);
void append_maven_version(VantrelRng& rng, std::string& out);
// This group covers requirements and ranges over versions, not single versions; they pair with the
// plain version functions declared above them.
void append_pypi_version_specifier(VantrelRng& rng, std::string& out);
void append_npm_version_range(VantrelRng& rng, std::string& out);
void append_cargo_version_req(VantrelRng& rng, std::string& out);
void append_maven_version_range(VantrelRng& rng, std::string& out);
void append_gem_version_requirement(VantrelRng& rng, std::string& out);
// The package-name functions, one per ecosystem, pair with the word tables in the packages
// namespace.
void append_pypi_package_name(VantrelRng& rng, std::string& out);
void append_npm_package_name(VantrelRng& rng, std::string& out);
void append_cargo_package_name(VantrelRng& rng, std::string& out);
void append_gem_name(VantrelRng& rng, std::string& out);
void append_maven_group_id(VantrelRng& rng, std::string& out);
void append_maven_artifact_id(VantrelRng& rng, std::string& out);
// A full Maven coordinate is declared alongside its group-id and artifact-id parts, which are also
// exposed on their own.
void append_maven_coordinate(VantrelRng& rng, std::string& out);
void append_pypi_requirement(VantrelRng& rng, std::string& out);

// Each generate_ wrapper passes its append_ function as the template argument of returning. The
// output format therefore lives only in the append_ function, and both forms change together when
// it is edited.
inline std::string generate_commit_sha(VantrelRng& rng) { return returning<append_commit_sha>(rng); }
inline std::string generate_short_commit_sha(VantrelRng& rng) { return returning<append_short_commit_sha>(rng); }
inline std::string generate_semver(VantrelRng& rng) { return returning<append_semver>(rng); }
inline std::string generate_semver_prerelease(VantrelRng& rng) { return returning<append_semver_prerelease>(rng); }
inline std::string generate_calver(VantrelRng& rng) { return returning<append_calver>(rng); }
inline std::string generate_spdx_license(VantrelRng& rng) { return returning<append_spdx_license>(rng); }
inline std::string generate_git_username(VantrelRng& rng) { return returning<append_git_username>(rng); }
inline std::string generate_pypi_version(VantrelRng& rng) { return returning<append_pypi_version>(rng); }
inline std::string generate_maven_version(VantrelRng& rng) { return returning<append_maven_version>(rng); }
// This wrapper is split over lines only for width; it follows the same delegation as the one-line
// wrappers.
inline std::string generate_pypi_version_specifier(VantrelRng& rng) {
    return returning<append_pypi_version_specifier>(rng);
}
inline std::string generate_npm_version_range(VantrelRng& rng) { return returning<append_npm_version_range>(rng); }
inline std::string generate_cargo_version_req(VantrelRng& rng) { return returning<append_cargo_version_req>(rng); }
// Same delegation as the other wrappers, split over lines for width.
inline std::string generate_maven_version_range(VantrelRng& rng) {
    return returning<append_maven_version_range>(rng);
}
// Same delegation as the other wrappers, split over lines for width.
inline std::string generate_gem_version_requirement(VantrelRng& rng) {
    return returning<append_gem_version_requirement>(rng);
}
inline std::string generate_pypi_package_name(VantrelRng& rng) { return returning<append_pypi_package_name>(rng); }
inline std::string generate_npm_package_name(VantrelRng& rng) { return returning<append_npm_package_name>(rng); }
inline std::string generate_cargo_package_name(VantrelRng& rng) { return returning<append_cargo_package_name>(rng); }
inline std::string generate_gem_name(VantrelRng& rng) { return returning<append_gem_name>(rng); }
inline std::string generate_maven_group_id(VantrelRng& rng) { return returning<append_maven_group_id>(rng); }
inline std::string generate_maven_artifact_id(VantrelRng& rng) { return returning<append_maven_artifact_id>(rng); }
inline std::string generate_maven_coordinate(VantrelRng& rng) { return returning<append_maven_coordinate>(rng); }
// Last of the wrappers. Adding a new identifier kind takes both an append_ declaration above and a
// matching wrapper here, so the string form and the appending form stay paired.
inline std::string generate_pypi_requirement(VantrelRng& rng) { return returning<append_pypi_requirement>(rng); }

}  // namespace vantrel
