// Faker methods for software package identifiers.
#include "providers/packages.hpp"
#include "python/binder.hpp"

namespace vantrel::py {

namespace {

using Appender = void (*)(VantrelRng&, std::string&);

// Single values: returning runs the appender on the Faker's rng and yields the Result<std::string>
// handed back to Python.
template <Appender Append>
Result<std::string> single(FakerState& f) {
    return returning<Append>(f.rng);
}

// Wraps an appender fixed at compile time in an empty callable type. Each batch then has its own
// LazyText type that calls its appender directly instead of through a stored pointer.
template <Appender Append>
struct Text {
    // Forwards straight to Append; the struct holds no data.
    void operator()(VantrelRng& r, std::string& out) const { Append(r, out); }
};

// Batches without a distinctness option: the limit on n is checked, then text_batch builds the
// batch from the wrapped appender.
template <Appender Append>
Result<LazyText<Text<Append>>> batch(FakerState& f, std::uint64_t n) {
    // Returning before text_batch means an oversized n fails without generating anything.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return text_batch(f, n, Text<Append>{});
}

// Batches of values that may be asked to be distinct.
template <Appender Append>
Result<LazyText<Text<Append>>> unique_batch(FakerState& f, std::uint64_t n, bool unique) {
    // Same as batch, except unique is forwarded to text_batch as its last argument.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return text_batch(f, n, Text<Append>{}, unique);
}

// Hashes have one width: their str objects are made first and filled in place.
template <auto Write, std::size_t Width>
Result<FixedWidthBatch<decltype(Write)>> fixed_batch(FakerState& f, std::uint64_t n) {
    // Write's pointer type becomes part of the batch type. The batch records the Faker by address,
    // the count, the width and the writer, so the FakerState must outlive the returned value.
    if (auto e = check_batch_limit(n)) return std::move(*e);
    // Width is a compile-time constant, the same for every element of the batch.
    return FixedWidthBatch<decltype(Write)>{&f, n, Width, Write};
}

constexpr auto X = Access::Exclusive;

// Each kind of value is registered twice: a single method built from single<append_...>, and a
// plural batch method that takes n.
constexpr auto kCommitSha = method("commit_sha", X, &single<append_commit_sha>,
                                   "Generate a single git commit SHA (40 lowercase hex chars).");
// The hash batches use fixed_batch with a write_ function and a width constant. Their single forms
// still go through the appenders.
constexpr auto kCommitShas = method("commit_shas", X, &fixed_batch<write_commit_sha, kCommitShaWidth>,
                                    "Generate a batch of git commit SHAs (40 lowercase hex chars).", req("n"));
// The short form differs from the full SHA only in its writer and width constant.
constexpr auto kShortCommitSha = method("short_commit_sha", X, &single<append_short_commit_sha>,
                                        "Generate a single short git commit SHA (7 lowercase hex chars).");
constexpr auto kShortCommitShas =
    method("short_commit_shas", X, &fixed_batch<write_short_commit_sha, kShortCommitShaWidth>,
           "Generate a batch of short git commit SHAs (7 lowercase hex chars).", req("n"));
// Version strings use plain batch, so their batch forms accept no unique argument.
constexpr auto kSemver = method("semver", X, &single<append_semver>, "Generate a single SemVer version string.");
constexpr auto kSemvers =
    method("semvers", X, &batch<append_semver>, "Generate a batch of SemVer version strings.", req("n"));
constexpr auto kSemverPrerelease = method("semver_prerelease", X, &single<append_semver_prerelease>,
                                          "Generate a single SemVer pre-release string.");
constexpr auto kSemverPrereleases = method("semver_prereleases", X, &batch<append_semver_prerelease>,
                                           "Generate a batch of SemVer pre-release strings.", req("n"));
constexpr auto kCalver = method("calver", X, &single<append_calver>, "Generate a single CalVer string.");
constexpr auto kCalvers = method("calvers", X, &batch<append_calver>, "Generate a batch of CalVer strings.", req("n"));
constexpr auto kSpdxLicense =
    method("spdx_license", X, &single<append_spdx_license>, "Generate a single SPDX license identifier.");
constexpr auto kSpdxLicenses = method("spdx_licenses", X, &unique_batch<append_spdx_license>,
                                      "Generate a batch of SPDX license identifiers.", req("n"), opt("unique", false));
constexpr auto kGitUsername = method("git_username", X, &single<append_git_username>,
                                     "Generate a single Git-platform-compatible username.");
// Usernames also go through unique_batch with unique defaulting to False.
constexpr auto kGitUsernames =
    method("git_usernames", X, &unique_batch<append_git_username>,
           "Generate a batch of Git-platform-compatible usernames.", req("n"), opt("unique", false));
// PEP 440 and Maven versions, like semver, use plain batch.
constexpr auto kPypiVersion =
    method("pypi_version", X, &single<append_pypi_version>, "Generate a single PEP 440 version string.");
constexpr auto kPypiVersions = method("pypi_versions", X, &batch<append_pypi_version>,
                                      "Generate a batch of PEP 440 version strings.", req("n"));
constexpr auto kMavenVersion =
    method("maven_version", X, &single<append_maven_version>, "Generate a single Maven version string.");
constexpr auto kMavenVersions = method("maven_versions", X, &batch<append_maven_version>,
                                       "Generate a batch of Maven version strings.", req("n"));
// Specifiers, ranges and requirements for pip, npm, Cargo, Maven and RubyGems all use plain batch
// and take only n.
constexpr auto kPypiVersionSpecifier = method("pypi_version_specifier", X, &single<append_pypi_version_specifier>,
                                              "Generate a single PEP 440 version specifier.");
constexpr auto kPypiVersionSpecifiers = method("pypi_version_specifiers", X, &batch<append_pypi_version_specifier>,
                                               "Generate a batch of PEP 440 version specifiers.", req("n"));
constexpr auto kNpmVersionRange =
    method("npm_version_range", X, &single<append_npm_version_range>, "Generate a single npm version range.");
constexpr auto kNpmVersionRanges = method("npm_version_ranges", X, &batch<append_npm_version_range>,
                                          "Generate a batch of npm version ranges.", req("n"));
constexpr auto kCargoVersionReq = method("cargo_version_req", X, &single<append_cargo_version_req>,
                                         "Generate a single Cargo version requirement.");
constexpr auto kCargoVersionReqs = method("cargo_version_reqs", X, &batch<append_cargo_version_req>,
                                          "Generate a batch of Cargo version requirements.", req("n"));
constexpr auto kMavenVersionRange =
    method("maven_version_range", X, &single<append_maven_version_range>, "Generate a single Maven version range.");
constexpr auto kMavenVersionRanges = method("maven_version_ranges", X, &batch<append_maven_version_range>,
                                            "Generate a batch of Maven version ranges.", req("n"));
constexpr auto kGemVersionRequirement = method("gem_version_requirement", X, &single<append_gem_version_requirement>,
                                               "Generate a single RubyGems version requirement.");
constexpr auto kGemVersionRequirements =
    method("gem_version_requirements", X, &batch<append_gem_version_requirement>,
           "Generate a batch of RubyGems version requirements.", req("n"));
constexpr auto kPypiPackageName =
    method("pypi_package_name", X, &single<append_pypi_package_name>, "Generate a single PyPI package name.");
// Package names for PyPI, npm, Cargo and RubyGems use unique_batch, with unique defaulting to
// False.
constexpr auto kPypiPackageNames =
    method("pypi_package_names", X, &unique_batch<append_pypi_package_name>, "Generate a batch of PyPI package names.",
           req("n"), opt("unique", false));
constexpr auto kNpmPackageName =
    method("npm_package_name", X, &single<append_npm_package_name>, "Generate a single npm package name.");
constexpr auto kNpmPackageNames =
    method("npm_package_names", X, &unique_batch<append_npm_package_name>, "Generate a batch of npm package names.",
           req("n"), opt("unique", false));
constexpr auto kCargoPackageName =
    method("cargo_package_name", X, &single<append_cargo_package_name>, "Generate a single Cargo crate name.");
constexpr auto kCargoPackageNames =
    method("cargo_package_names", X, &unique_batch<append_cargo_package_name>, "Generate a batch of Cargo crate names.",
           req("n"), opt("unique", false));
constexpr auto kGemName = method("gem_name", X, &single<append_gem_name>, "Generate a single RubyGems gem name.");
constexpr auto kGemNames = method("gem_names", X, &unique_batch<append_gem_name>,
                                  "Generate a batch of RubyGems gem names.", req("n"), opt("unique", false));
// Maven group IDs, artifact IDs and coordinates likewise use unique_batch.
constexpr auto kMavenGroupId =
    method("maven_group_id", X, &single<append_maven_group_id>, "Generate a single Maven group ID.");
constexpr auto kMavenGroupIds = method("maven_group_ids", X, &unique_batch<append_maven_group_id>,
                                       "Generate a batch of Maven group IDs.", req("n"), opt("unique", false));
constexpr auto kMavenArtifactId =
    method("maven_artifact_id", X, &single<append_maven_artifact_id>, "Generate a single Maven artifact ID.");
constexpr auto kMavenArtifactIds = method("maven_artifact_ids", X, &unique_batch<append_maven_artifact_id>,
                                          "Generate a batch of Maven artifact IDs.", req("n"), opt("unique", false));
constexpr auto kMavenCoordinate =
    method("maven_coordinate", X, &single<append_maven_coordinate>, "Generate a single Maven GAV coordinate.");
constexpr auto kMavenCoordinates =
    method("maven_coordinates", X, &unique_batch<append_maven_coordinate>, "Generate a batch of Maven GAV coordinates.",
           req("n"), opt("unique", false));
// Requirement lines use plain batch, unlike the package names, so pypi_requirements takes no
// unique argument.
constexpr auto kPypiRequirement =
    method("pypi_requirement", X, &single<append_pypi_requirement>, "Generate a single pip-install requirement line.");
constexpr auto kPypiRequirements = method("pypi_requirements", X, &batch<append_pypi_requirement>,
                                          "Generate a batch of pip-install requirement lines.", req("n"));

// Each single method sits next to its batch form, 22 pairs in all.
constexpr MethodEntry kTable[] = {
    entry<kCommitSha>(),             entry<kCommitShas>(),
    entry<kShortCommitSha>(),        entry<kShortCommitShas>(),
    entry<kSemver>(),                entry<kSemvers>(),
    entry<kSemverPrerelease>(),      entry<kSemverPrereleases>(),
    entry<kCalver>(),                entry<kCalvers>(),
    entry<kSpdxLicense>(),           entry<kSpdxLicenses>(),
    entry<kGitUsername>(),           entry<kGitUsernames>(),
    entry<kPypiVersion>(),           entry<kPypiVersions>(),
    entry<kMavenVersion>(),          entry<kMavenVersions>(),
    entry<kPypiVersionSpecifier>(),  entry<kPypiVersionSpecifiers>(),
    entry<kNpmVersionRange>(),       entry<kNpmVersionRanges>(),
    entry<kCargoVersionReq>(),       entry<kCargoVersionReqs>(),
    entry<kMavenVersionRange>(),     entry<kMavenVersionRanges>(),
    entry<kGemVersionRequirement>(), entry<kGemVersionRequirements>(),
    entry<kPypiPackageName>(),       entry<kPypiPackageNames>(),
    entry<kNpmPackageName>(),        entry<kNpmPackageNames>(),
    entry<kCargoPackageName>(),      entry<kCargoPackageNames>(),
    entry<kGemName>(),               entry<kGemNames>(),
    entry<kMavenGroupId>(),          entry<kMavenGroupIds>(),
    entry<kMavenArtifactId>(),       entry<kMavenArtifactIds>(),
    entry<kMavenCoordinate>(),       entry<kMavenCoordinates>(),
    entry<kPypiRequirement>(),       entry<kPypiRequirements>(),
};

}  // namespace

// A span over the static table, valid for the program's lifetime.
std::span<const MethodEntry> package_methods() { return kTable; }

}  // namespace vantrel::py
