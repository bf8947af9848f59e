// Package identifiers at engine level: appending contract, draw consumption, hex helper.
#include <doctest/doctest.h>

#include <array>
#include <string>

#include "providers/packages.hpp"

using namespace vantrel;

namespace {

using Appender = void (*)(VantrelRng&, std::string&);
using Generator = std::string (*)(VantrelRng&);

// Pairs a package value's appending form with its returning form, so one loop can check the two
// against the same seed.
struct Op {
    const char* name;
    Appender append;
    Generator generate;
};

// The name in each entry serves only as the CAPTURE label when a check fails; the two function
// pointers are what the test compares.
constexpr std::array<Op, 22> kOps{{
    {"commit_sha", append_commit_sha, generate_commit_sha},
    {"short_commit_sha", append_short_commit_sha, generate_short_commit_sha},
    {"semver", append_semver, generate_semver},
    {"semver_prerelease", append_semver_prerelease, generate_semver_prerelease},
    {"calver", append_calver, generate_calver},
    {"spdx_license", append_spdx_license, generate_spdx_license},
    {"git_username", append_git_username, generate_git_username},
    {"pypi_version", append_pypi_version, generate_pypi_version},
    {"maven_version", append_maven_version, generate_maven_version},
    {"pypi_version_specifier", append_pypi_version_specifier, generate_pypi_version_specifier},
    {"npm_version_range", append_npm_version_range, generate_npm_version_range},
    {"cargo_version_req", append_cargo_version_req, generate_cargo_version_req},
    {"maven_version_range", append_maven_version_range, generate_maven_version_range},
    {"gem_version_requirement", append_gem_version_requirement, generate_gem_version_requirement},
    {"pypi_package_name", append_pypi_package_name, generate_pypi_package_name},
    {"npm_package_name", append_npm_package_name, generate_npm_package_name},
    {"cargo_package_name", append_cargo_package_name, generate_cargo_package_name},
    {"gem_name", append_gem_name, generate_gem_name},
    {"maven_group_id", append_maven_group_id, generate_maven_group_id},
    {"maven_artifact_id", append_maven_artifact_id, generate_maven_artifact_id},
    {"maven_coordinate", append_maven_coordinate, generate_maven_coordinate},
    {"pypi_requirement", append_pypi_requirement, generate_pypi_requirement},
}};

}  // namespace

// For seeds 0 to 199, two generators start from the same seed. The appending form must leave
// "prefix|" untouched and add exactly the text the returning form gives, never replacing the
// buffer.
TEST_CASE("package values append after what the buffer holds and draw like their returning form") {
    for (const Op& op : kOps) {
        CAPTURE(op.name);
        for (std::uint64_t seed = 0; seed < 200; ++seed) {
            VantrelRng a = VantrelRng::from_seed(seed), b = VantrelRng::from_seed(seed);
            std::string out = "prefix|";
            op.append(a, out);
            const std::string value = op.generate(b);
            CHECK(out == "prefix|" + value);
            // Matching next draws show both forms consumed the same number of values; an appender
            // that drew one extra value would shift a's sequence and fail here.
            CHECK(a.draw_u32() == b.draw_u32());
        }
    }
}

// semver_parts and generate_semver start from the same seed, so the text must be the triple joined
// by dots; the bounds are only sampled over these 200 seeds.
TEST_CASE("version-shaped values start with the triple's draws") {
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        VantrelRng a = VantrelRng::from_seed(seed), b = VantrelRng::from_seed(seed);
        const VersionTriple v = semver_parts(a);
        const std::string text = generate_semver(b);
        CHECK(text == std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch));
        CHECK(a.draw_u32() == b.draw_u32());  // semver draws nothing beyond the triple
        CHECK(v.major <= 25);
        CHECK(v.minor <= 20);
        CHECK(v.patch <= 50);
    }
}

// Each byte becomes two digits, so 0x0f gives "0f" with its leading zero and 0xab gives "ab". A
// length of zero gives an empty string even though the pointer is valid.
TEST_CASE("bytes_to_hex writes two lowercase digits per byte, high nibble first") {
    const std::uint8_t bytes[] = {0x00, 0x0f, 0xab, 0xff, 0x10};
    CHECK(bytes_to_hex(bytes, sizeof bytes) == "000fabff10");
    CHECK(bytes_to_hex(bytes, 0).empty());
}
