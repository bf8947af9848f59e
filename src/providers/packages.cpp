// Software package identifiers: every value is built from the shared word tables and one version triple.
#include "providers/packages.hpp"

#include <charconv>
#include <cstring>
#include <limits>

#include "providers/primitives.hpp"

namespace vantrel {

namespace {

using namespace packages;

// Both bounds are inclusive, as draw(rng, 0, 9) for a ten-way choice shows.
std::uint32_t draw(VantrelRng& rng, std::uint32_t low, std::uint32_t high) {
    return rng.draw_int_in<std::uint32_t>(low, high);
}

// Ten bytes hold the largest 32-bit value, 4294967295.
void append_number(std::string& out, std::uint32_t v) {
    char buf[10];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, static_cast<std::size_t>(res.ptr - buf));
}

// Two digits, zero-padded (values below 100).
void append_two_digits(std::string& out, std::uint32_t v) {
    // Only the last two digits are kept: v / 10 % 10 turns 123 into "23" rather than a character
    // past '9'.
    const char pair[2] = {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
    out.append(pair, 2);
}

// The next major, kept at the largest value rather than wrapping to 0.
std::uint32_t next_major(std::uint32_t major) {
    // Used as an exclusive upper bound, as in "<5.0" for major 4; semver_parts never exceeds 25,
    // so saturation only matters for triples built elsewhere.
    return major == std::numeric_limits<std::uint32_t>::max() ? major : major + 1;
}

// No padding: {1, 4, 12} gives "1.4.12".
void append_triple(std::string& out, const VersionTriple& v) {
    append_number(out, v.major);
    out += '.';
    append_number(out, v.minor);
    out += '.';
    append_number(out, v.patch);
}

void append_major_minor(std::string& out, const VersionTriple& v) {
    append_number(out, v.major);
    out += '.';
    append_number(out, v.minor);
}

template <std::size_t N>
std::string_view pick(VantrelRng& rng, const std::array<std::string_view, N>& table) {
    return rng.choose(table);
}

// "-" for r in [0, 4], "_" for [5, 9].
char draw_separator(VantrelRng& rng) { return draw(rng, 0, 9) <= 4 ? '-' : '_'; }

// The separator is a parameter, so the same helper joins names with '-', '_' or '.'.
void append_joined(std::string& out, std::string_view a, char sep, std::string_view b) {
    out += a;
    out += sep;
    out += b;
}

}  // namespace

// Out of 100 values of r: major 0 takes 31, 1 takes 30, 2 takes 15, 3 takes 10, 4-5 take 5, 6-10
// take 5, and 11-25 take 4. Only the last three bands draw again, so the number of draws depends
// on r.
VersionTriple semver_parts(VantrelRng& rng) {
    const std::uint32_t r = draw(rng, 0, 99);
    std::uint32_t major;
    if (r < 31) {
        major = 0;
    } else if (r < 61) {
        major = 1;
    } else if (r < 76) {
        major = 2;
    } else if (r < 86) {
        major = 3;
    } else if (r < 91) {
        major = draw(rng, 4, 5);
    } else if (r < 96) {
        major = draw(rng, 6, 10);
    } else {
        major = draw(rng, 11, 25);
    }
    // Minor (0-20) and patch (0-50) are drawn after the major and after any extra draw for it.
    const std::uint32_t minor = draw(rng, 0, 20);
    const std::uint32_t patch = draw(rng, 0, 50);
    return VersionTriple{major, minor, patch};
}

std::string bytes_to_hex(const std::uint8_t* bytes, std::size_t n) { return format_hex(bytes, n); }

// Twenty drawn bytes become the full hash text, written in the order they were drawn.
void write_commit_sha(VantrelRng& rng, char* out) {
    std::uint8_t bytes[20];
    rng.draw_bytes(bytes, sizeof bytes);
    write_hex(out, bytes, sizeof bytes);
}

// The four bytes are read back as the little-endian word they came from and that number is written
// in hex, most significant digit first: so the short form is not the prefix of a full hash drawn
// from the same point, whose first bytes are the same word's bytes in stream order.
void write_short_commit_sha(VantrelRng& rng, char* out) {
    std::uint8_t bytes[4];
    rng.draw_bytes(bytes, sizeof bytes);
    // Example: drawn bytes 11 22 33 44 form the word 0x44332211, so the short form is "44332211"
    // while a full hash from the same point would start "11223344".
    const std::uint8_t number_order[4] = {bytes[3], bytes[2], bytes[1], bytes[0]};
    char hex[8];
    write_hex(hex, number_order, sizeof number_order);
    // The eight digits go to a scratch buffer and only kShortCommitShaWidth of them are copied, so
    // out needs room for just that width.
    std::memcpy(out, hex, kShortCommitShaWidth);
}

// grow extends out by the width and the writer fills the new characters in place.
void append_commit_sha(VantrelRng& rng, std::string& out) { write_commit_sha(rng, grow(out, kCommitShaWidth)); }
void append_short_commit_sha(VantrelRng& rng, std::string& out) {
    write_short_commit_sha(rng, grow(out, kShortCommitShaWidth));
}

void append_semver(VantrelRng& rng, std::string& out) { append_triple(out, semver_parts(rng)); }

// Every value except the build number is drawn before anything is appended. A build suffix follows
// for r 0-2, three in ten: the triple {1, 4, 2}, n 3 and build 17 give "1.4.2-", the tag, then
// ".3+build.17".
void append_semver_prerelease(VantrelRng& rng, std::string& out) {
    const VersionTriple v = semver_parts(rng);
    const std::string_view tag = pick(rng, kSemverPreTags);
    const std::uint32_t n = draw(rng, 1, 9);
    const std::uint32_t r = draw(rng, 0, 9);
    append_triple(out, v);
    out += '-';
    out += tag;
    out += '.';
    append_number(out, n);
    if (r <= 2) {
        const std::uint32_t build = draw(rng, 1, 999);
        out += "+build.";
        append_number(out, build);
    }
}

void append_calver(VantrelRng& rng, std::string& out) {
    // The month is drawn even for the shape that ignores it, so the draw sequence stays the same
    // up to the shape choice; days stop at 28, so every day exists in every month.
    const std::uint32_t year = draw(rng, 2015, 2030);
    const std::uint32_t month = draw(rng, 1, 12);
    // Five equally likely shapes: YYYY.MM.DD, YYYY.MM, YYYY.micro, YY.MM, and YYYY.MM.micro.
    switch (draw(rng, 0, 4)) {
        case 0: {
            const std::uint32_t day = draw(rng, 1, 28);
            append_number(out, year);
            out += '.';
            append_two_digits(out, month);
            out += '.';
            append_two_digits(out, day);
            break;
        }
        case 1:
            append_number(out, year);
            out += '.';
            append_two_digits(out, month);
            break;
        case 2: {
            const std::uint32_t micro = draw(rng, 0, 15);
            append_number(out, year);
            out += '.';
            append_number(out, micro);
            break;
        }
        case 3:
            // A two-digit year: 2024 gives "24".
            append_two_digits(out, year % 100);
            out += '.';
            append_two_digits(out, month);
            break;
        default: {
            const std::uint32_t micro = draw(rng, 0, 5);
            append_number(out, year);
            out += '.';
            append_two_digits(out, month);
            out += '.';
            append_number(out, micro);
            break;
        }
    }
}

void append_spdx_license(VantrelRng& rng, std::string& out) { out += pick(rng, kSpdxLicenses); }

void append_git_username(VantrelRng& rng, std::string& out) {
    // The start position lets the length cap measure only this name, not whatever out already
    // held.
    const std::size_t start = out.size();
    const std::string_view noun = pick(rng, kNouns);
    const std::string_view adjective = pick(rng, kAdjectives);
    // Values 3 and 4 both reach the default, so an adjective-noun name with a number 1-99 has
    // weight 2 in 5.
    switch (draw(rng, 0, 4)) {
        case 0:
            append_joined(out, adjective, '-', noun);
            break;
        case 1:
            append_joined(out, noun, '-', adjective);
            break;
        case 2:
            out += noun;
            append_number(out, draw(rng, 1, 999));
            break;
        default:
            append_joined(out, adjective, '-', noun);
            append_number(out, draw(rng, 1, 99));
            break;
    }
    // Hosting sites cap user names at 39 characters, and a name may not end in a hyphen.
    constexpr std::size_t kMaxLength = 39;
    // A name longer than 39 characters is cut to 39, then any trailing hyphens are dropped; the
    // loop stops at start, so earlier content of out is never touched.
    if (out.size() - start > kMaxLength) {
        out.resize(start + kMaxLength);
        while (out.size() > start && out.back() == '-') out.pop_back();
    }
}

// r 0-11 (60%) adds nothing; 12-14 (15%) adds a pre-release tag and a digit with no separator;
// 15-16 (10%) adds ".post1" to ".post5"; 17-19 (15%) adds ".dev0" to ".dev9".
void append_pypi_version(VantrelRng& rng, std::string& out) {
    append_triple(out, semver_parts(rng));
    const std::uint32_t r = draw(rng, 0, 19);
    if (r <= 11) return;
    if (r <= 14) {
        out += pick(rng, kPypiPreTags);
        append_number(out, draw(rng, 0, 9));
    } else if (r <= 16) {
        out += ".post";
        append_number(out, draw(rng, 1, 5));
    } else {
        out += ".dev";
        append_number(out, draw(rng, 0, 9));
    }
}

void append_maven_version(VantrelRng& rng, std::string& out) {
    append_triple(out, semver_parts(rng));
    // Three in ten versions get a qualifier; "Final" and "RELEASE" are joined with '.', all others
    // with '-'.
    if (draw(rng, 0, 9) > 2) return;
    const std::string_view qualifier = pick(rng, kMavenQualifiers);
    out += (qualifier == "Final" || qualifier == "RELEASE") ? '.' : '-';
    out += qualifier;
}

void append_cargo_version_req(VantrelRng& rng, std::string& out) {
    const VersionTriple v = semver_parts(rng);
    // Seven values over six cases: 5 and 6 both reach the default, so the bounded range has weight
    // 2 in 7; {2, 3, 1} gives ">=2.3, <3.0".
    switch (draw(rng, 0, 6)) {
        case 0:
            append_triple(out, v);
            break;
        case 1:
            out += '^';
            append_triple(out, v);
            break;
        case 2:
            out += '~';
            append_major_minor(out, v);
            break;
        case 3:
            out += '~';
            append_triple(out, v);
            break;
        case 4:
            out += ">=";
            append_major_minor(out, v);
            break;
        default:
            out += ">=";
            append_major_minor(out, v);
            out += ", <";
            append_number(out, next_major(v.major));
            out += ".0";
            break;
    }
}

void append_npm_version_range(VantrelRng& rng, std::string& out) {
    const VersionTriple v = semver_parts(rng);
    // Values 4 and 5 both reach the default, so "major.minor.x" has weight 2 in 6, e.g. "2.3.x".
    switch (draw(rng, 0, 5)) {
        case 0:
            out += '^';
            append_triple(out, v);
            break;
        case 1:
            out += '~';
            append_triple(out, v);
            break;
        case 2:
            out += ">=";
            append_triple(out, v);
            out += " <";
            append_number(out, next_major(v.major));
            out += ".0.0";
            break;
        case 3:
            append_number(out, v.major);
            out += ".x";
            break;
        default:
            append_major_minor(out, v);
            out += ".x";
            break;
    }
}

void append_maven_version_range(VantrelRng& rng, std::string& out) {
    const VersionTriple v = semver_parts(rng);
    // Values 4 and 5 both reach the default; {1, 2, 3} gives "[1.2.3,2.0.0)", while case 3 gives
    // "[1.0.0,2.0.0)".
    switch (draw(rng, 0, 5)) {
        case 0:
            out += '[';
            append_triple(out, v);
            out += ']';
            break;
        case 1:
            out += '[';
            append_triple(out, v);
            out += ",)";
            break;
        case 2:
            out += "(,";
            append_triple(out, v);
            out += ']';
            break;
        case 3:
            out += '[';
            append_number(out, v.major);
            out += ".0.0,";
            append_number(out, next_major(v.major));
            out += ".0.0)";
            break;
        default:
            out += '[';
            append_triple(out, v);
            out += ',';
            append_number(out, next_major(v.major));
            out += ".0.0)";
            break;
    }
}

void append_pypi_version_specifier(VantrelRng& rng, std::string& out) {
    const VersionTriple v = semver_parts(rng);
    // Values 4 and 5 both reach the default; {1, 2, 3} gives ">=1.0,<2.0" there, and
    // ">=1.2.3,<2.0.0" in case 3.
    switch (draw(rng, 0, 5)) {
        case 0:
            out += ">=";
            append_triple(out, v);
            break;
        case 1:
            out += "~=";
            append_major_minor(out, v);
            break;
        case 2:
            out += "==";
            append_major_minor(out, v);
            out += ".*";
            break;
        case 3:
            out += ">=";
            append_triple(out, v);
            out += ",<";
            append_number(out, next_major(v.major));
            out += ".0.0";
            break;
        default:
            out += ">=";
            append_number(out, v.major);
            out += ".0,<";
            append_number(out, next_major(v.major));
            out += ".0";
            break;
    }
}

void append_gem_version_requirement(VantrelRng& rng, std::string& out) {
    const VersionTriple v = semver_parts(rng);
    // Values 4 and 5 both reach the compound requirement, giving it weight 2 in 6; {1, 2, 3} gives
    // ">= 1.2.3, < 2.0".
    switch (draw(rng, 0, 5)) {
        case 0:
            out += "~> ";
            append_major_minor(out, v);
            break;
        case 1:
            out += "~> ";
            append_triple(out, v);
            break;
        case 2:
            out += ">= ";
            append_major_minor(out, v);
            break;
        case 3:
            out += ">= ";
            append_triple(out, v);
            break;
        default:
            // Two requirements in the form RubyGems itself prints a compound requirement.
            out += ">= ";
            append_triple(out, v);
            out += ", < ";
            append_number(out, next_major(v.major));
            out += ".0";
            break;
    }
}

void append_pypi_package_name(VantrelRng& rng, std::string& out) {
    const std::string_view noun = pick(rng, kNouns);
    const std::string_view noun2 = pick(rng, kNouns);
    const std::string_view adjective = pick(rng, kAdjectives);
    // All three words are drawn whatever the shape; the two nouns are drawn independently, so the
    // default case can repeat one noun, as in "data-data".
    switch (draw(rng, 0, 4)) {
        case 0:
            out += noun;
            break;
        case 1:
            out += "py-";
            out += noun;
            break;
        case 2:
            append_joined(out, adjective, '-', noun);
            break;
        default:
            append_joined(out, noun, '-', noun2);
            break;
    }
}

void append_npm_package_name(VantrelRng& rng, std::string& out) {
    const std::string_view noun = pick(rng, kNouns);
    const std::string_view adjective = pick(rng, kAdjectives);
    // The name is built in a small local buffer first: a scope, drawn last, goes in front of it.
    char buf[64];
    // put copies without a bounds check, so the table words must keep every name, two words and a
    // separator at most, within 64 bytes.
    std::size_t len = 0;
    auto put = [&](std::string_view s) {
        s.copy(buf + len, s.size());
        len += s.size();
    };
    switch (draw(rng, 0, 4)) {
        case 0:
            put(noun);
            break;
        case 1:
            put(adjective);
            put("-");
            put(noun);
            break;
        case 2: {
            // The second noun is drawn only in this case, so the number of draws differs between
            // shapes.
            const std::string_view noun2 = pick(rng, kNouns);
            put(noun);
            put("-");
            put(noun2);
            break;
        }
        default:
            put(noun);
            put(".js");
            break;
    }
    // Three in ten names get a scope; it is drawn after the name parts but written before them,
    // e.g. "@", a scope, "/", then the name.
    if (draw(rng, 0, 9) <= 2) {
        out += '@';
        out += pick(rng, kNpmScopes);
        out += '/';
    }
    out.append(buf, len);
}

void append_cargo_package_name(VantrelRng& rng, std::string& out) {
    // The separator is drawn first, '-' or '_' with equal weight, and used only by the two-part
    // shapes.
    const char sep = draw_separator(rng);
    const std::string_view noun = pick(rng, kNouns);
    const std::string_view adjective = pick(rng, kAdjectives);
    switch (draw(rng, 0, 4)) {
        case 0:
            out += noun;
            break;
        case 1:
            append_joined(out, adjective, sep, noun);
            break;
        case 2:
            append_joined(out, noun, sep, "rs");
            break;
        default:
            // This second noun is drawn after the shape choice, and only for this shape.
            append_joined(out, noun, sep, pick(rng, kNouns));
            break;
    }
}

void append_gem_name(VantrelRng& rng, std::string& out) {
    const char sep = draw_separator(rng);
    const std::string_view noun = pick(rng, kNouns);
    switch (draw(rng, 0, 4)) {
        case 0:
            out += noun;
            break;
        case 1:
            append_joined(out, noun, sep, pick(rng, kNouns));
            break;
        case 2:
            append_joined(out, "ruby", sep, noun);
            break;
        default:
            append_joined(out, noun, sep, "rb");
            break;
    }
}

// Two or three dot-separated parts, a third with probability one half; the third part is drawn
// independently and may repeat the second.
void append_maven_group_id(VantrelRng& rng, std::string& out) {
    const std::string_view top = pick(rng, kMavenTopLevel);
    const std::string_view org = pick(rng, kMavenOrgParts);
    append_joined(out, top, '.', org);
    if (draw(rng, 0, 1) == 1) {
        out += '.';
        out += pick(rng, kMavenOrgParts);
    }
}

void append_maven_artifact_id(VantrelRng& rng, std::string& out) {
    const std::string_view noun = pick(rng, kNouns);
    const std::string_view adjective = pick(rng, kAdjectives);
    switch (draw(rng, 0, 4)) {
        case 0:
            out += noun;
            break;
        case 1:
            append_joined(out, adjective, '-', noun);
            break;
        case 2:
            append_joined(out, noun, '-', pick(rng, kNouns));
            break;
        default:
            out += noun;
            out += "-core";
            break;
    }
}

// Group, artifact and version are drawn in that order, giving the shape group:artifact:version,
// e.g. a version part of "1.2.3" or "1.2.3-" plus a qualifier.
void append_maven_coordinate(VantrelRng& rng, std::string& out) {
    append_maven_group_id(rng, out);
    out += ':';
    append_maven_artifact_id(rng, out);
    out += ':';
    append_maven_version(rng, out);
}

// The specifier follows the name with no space between them, e.g. the name then ">=1.2.3".
void append_pypi_requirement(VantrelRng& rng, std::string& out) {
    append_pypi_package_name(rng, out);
    append_pypi_version_specifier(rng, out);
}

}  // namespace vantrel
