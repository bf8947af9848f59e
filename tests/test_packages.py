"""Software package identifiers, checked with each ecosystem's own parser where one can be run.

Every version requirement starts from the same version triple that semver() draws first, so the
semver() of a seed is the version the requirement of the same seed was built from: each ecosystem's
parser is asked whether that version satisfies the requirement.
"""

import json
import re
import shutil
import subprocess
from collections import Counter
from pathlib import Path

import pytest

from conftest import seeded

SINGLES = [
    "commit_sha", "short_commit_sha", "semver", "semver_prerelease", "calver", "spdx_license",
    "git_username", "pypi_version", "maven_version", "pypi_version_specifier", "npm_version_range",
    "cargo_version_req", "maven_version_range", "gem_version_requirement", "pypi_package_name",
    "npm_package_name", "cargo_package_name", "gem_name", "maven_group_id", "maven_artifact_id",
    "maven_coordinate", "pypi_requirement",
]  # fmt: skip
PLURAL = {s: s + "s" for s in SINGLES}
UNIQUE = {"spdx_license", "git_username", "pypi_package_name", "npm_package_name", "cargo_package_name",
          "gem_name", "maven_group_id", "maven_artifact_id", "maven_coordinate"}  # fmt: skip
SEEDS = range(400)
N = 3000


def batch(method, n=N, seed=7):
    return getattr(seeded(seed), PLURAL[method])(n)


def built_from(method):
    """(version, value) pairs: the semver() of a seed and the value of `method` for the same seed."""
    return [(seeded(s).semver(), getattr(seeded(s), method)()) for s in SEEDS]


# ---- the calling surface ---------------------------------------------------------------------


@pytest.mark.parametrize("single", SINGLES)
def test_batches_repeat_the_single_method_and_honour_the_limit(single):
    f, g = seeded(3), seeded(3)
    plural = getattr(f, PLURAL[single])
    values = plural(40)
    assert values == [getattr(g, single)() for _ in range(40)]
    assert all(isinstance(v, str) and v.isascii() for v in values)
    assert plural(0) == []
    with pytest.raises(ValueError, match="^batch size 10000001 exceeds maximum allowed size of 10000000$"):
        plural(10_000_001)
    if single in UNIQUE:
        with pytest.raises(ValueError, match="^batch size 10000001 exceeds"):
            plural(10_000_001, unique=True)
        distinct = getattr(seeded(3), PLURAL[single])(45, unique=True)
        assert len(set(distinct)) == 45
    else:
        with pytest.raises(TypeError):
            plural(3, unique=True)


@pytest.mark.parametrize("single", ["semver", "maven_coordinate", "commit_sha", "short_commit_sha"])
def test_parallel_batches_are_reproducible(single):
    def run(threads):
        f = seeded(11)
        f.set_parallel(True, threads)
        return getattr(f, PLURAL[single])(5001)

    assert run(3) == run(3)
    assert run(3) != run(2)
    assert len(run(3)) == 5001


# Known answers: these pin the draw order of each operation. Change them only with the stream.
GOLDEN = {
    "calver": ["2027.03.5", "2025.14", "2020.09.14", "2028.5"],
    "cargo_package_name": ["counter_response", "super_list", "db_backup", "handler_rs"],
    "commit_sha": [
        "c74b76c06fc4c12a8f6e6bf7ca6b83fbb4e77fab",
        "01208baf540d9a6672a069e8d01e4c514db50db1",
        "0cf5d3300f37357f6f4bbfdc738e300927328a87",
        "29854a50958665b03c7d477c09537037d0c22bda",
    ],
    "gem_name": ["counter_rb", "response_rb", "types-rule", "monitor-rb"],
    "git_username": ["distributed-service98", "response907", "realtime-hash", "static-monitor"],
    "maven_coordinate": ["tech.foo.hq:response-types:1.14.9", "app.acme.quux:modern-router:3.5.48", "co.bar.group:manager-core:3.9.17", "org.labs:process-core:2.5.18"],
    "npm_package_name": ["service.js", "response-types", "@vue/rule-thread", "handler-editor"],
    "pypi_requirement": ["service-counter>=2.0,<3.0", "easy-hash>=4.0,<5.0", "py-mock>=9.0,<10.0", "semaphore-manager>=3.0,<4.0"],
    "pypi_version": ["2.3.49.dev6", "2.8.46", "2.4.25.dev0", "1.6.35"],
    "semver": ["2.3.49", "21.14.20", "4.14.9", "1.18.1"],
    "semver_prerelease": ["2.3.49-dev.7", "1.19.16-pre.2", "4.11.15-pre.5+build.852", "0.19.31-pre.3"],
    "short_commit_sha": ["c0764bc", "2ac1c46", "f76b6e8", "fb836bc"],
}


@pytest.mark.parametrize("single", sorted(GOLDEN))
def test_golden_values(single):
    assert getattr(seeded(2024), PLURAL[single])(4) == GOLDEN[single]


def test_short_hash_is_the_first_seven_digits_of_one_word():
    # The word is written as a number, most significant digit first; a full hash writes the same
    # word's bytes in stream (little-endian) order, so the short one is not its prefix.
    # integer() over the whole 64-bit range returns the next two words, the first one as the low half.
    for seed in range(20):
        first_word = seeded(seed).integer(-(2**63), 2**63 - 1) % 2**32
        assert seeded(seed).short_commit_sha() == f"{first_word:08x}"[:7]
        assert seeded(seed).commit_sha()[:8] == first_word.to_bytes(4, "little").hex()
    assert not seeded(5).commit_sha().startswith(seeded(5).short_commit_sha())


# ---- hashes, versions --------------------------------------------------------------------------


def test_hashes_are_lowercase_hex_of_fixed_width():
    assert all(re.fullmatch(r"[0-9a-f]{40}", v) for v in batch("commit_sha"))
    assert all(re.fullmatch(r"[0-9a-f]{7}", v) for v in batch("short_commit_sha"))
    assert len(set(batch("commit_sha"))) == N


def test_semver_triple_distribution():
    triples = [tuple(map(int, v.split("."))) for v in batch("semver", 20000)]
    majors = Counter(t[0] for t in triples)
    assert 0.29 < majors[0] / len(triples) < 0.33
    assert 0.28 < majors[1] / len(triples) < 0.32
    assert max(majors) == 25 and set(majors) == set(range(26))
    assert {t[1] for t in triples} == set(range(21))
    assert {t[2] for t in triples} == set(range(51))


def test_calver_shapes():
    values = batch("calver", 5000)
    forms = {
        r"(\d{4})\.(0[1-9]|1[0-2])\.(0[1-9]|1\d|2[0-8])": 0,
        r"(\d{4})\.(0[1-9]|1[0-2])": 0,
        r"(\d{4})\.(\d|1[0-5])": 0,  # year and micro number
        r"(\d{2})\.(0[1-9]|1[0-2])": 0,
        r"(\d{4})\.(0[1-9]|1[0-2])\.[0-5]": 0,
    }
    for v in values:
        matched = [p for p in forms if re.fullmatch(p, v)]
        assert matched, v
        year = int(re.fullmatch(matched[0], v)[1])
        assert (15 <= year <= 30) if year < 100 else (2015 <= year <= 2030), v
        for p in matched:
            forms[p] += 1
    assert all(forms.values()), forms
    # "2021.03" is both the year-month and (had it no padding) a micro form: padding tells them apart.
    assert any(re.fullmatch(r"\d{4}\.0\d", v) for v in values)


def test_maven_version_qualifier_separators():
    seen = Counter()
    for v in batch("maven_version", 5000):
        m = re.fullmatch(r"(\d+\.\d+\.\d+)(?:([.-])(\w+))?", v)
        assert m, v
        if m[2]:
            seen[m[3]] += 1
            assert m[2] == ("." if m[3] in ("Final", "RELEASE") else "-"), v
    assert set(seen) == {"SNAPSHOT", "RELEASE", "Final", "RC1", "RC2", "RC3", "M1", "M2", "alpha", "beta", "CR1"}
    assert 0.27 < sum(seen.values()) / 5000 < 0.33


def test_semver_prerelease_shape():
    builds = 0
    for v in batch("semver_prerelease"):
        m = re.fullmatch(r"\d+\.\d+\.\d+-(alpha|beta|rc|pre|dev)\.[1-9](\+build\.([1-9]\d{0,2}))?", v)
        assert m, v
        builds += bool(m[2])
    assert 0.25 < builds / N < 0.35


# ---- names ---------------------------------------------------------------------------------------

GIT_USER = re.compile(r"[A-Za-z0-9](?:[A-Za-z0-9]|-(?=[A-Za-z0-9])){0,38}")
# A crate name: ASCII letters, digits, "-" and "_", starting with a letter, at most 64 characters.
CRATE_NAME = re.compile(r"[A-Za-z][A-Za-z0-9_-]{0,63}")
# Group and artifact IDs of the build tool's model validator.
MAVEN_ID = re.compile(r"[A-Za-z0-9_\-.]+")


@pytest.mark.parametrize(
    "pattern,good,bad",
    [
        (GIT_USER, ["a", "fast-api7", "x" * 39], ["-a", "a-", "a--b", "x" * 40, "a_b"]),
        (CRATE_NAME, ["serde", "fast_api", "api-rs", "a" * 64], ["1api", "-api", "api.rs", "a" * 65, ""]),
        (MAVEN_ID, ["com.acme", "api-core"], ["com acme", "a:b", ""]),
    ],
)
def test_name_grammars_tell_good_from_bad(pattern, good, bad):
    assert all(pattern.fullmatch(v) for v in good)
    assert not any(pattern.fullmatch(v) for v in bad)


def test_git_usernames_follow_the_hosting_rules():
    values = batch("git_username")
    assert all(GIT_USER.fullmatch(v) for v in values), [v for v in values if not GIT_USER.fullmatch(v)]
    assert len(set(seeded(1).git_usernames(5000, unique=True))) == 5000


def test_cargo_names_use_one_separator_kind():
    values = batch("cargo_package_name")
    assert all(CRATE_NAME.fullmatch(v) for v in values)
    assert not any("-" in v and "_" in v for v in values)
    assert any("-" in v for v in values) and any("_" in v for v in values)
    assert any(v.endswith(("-rs", "_rs")) for v in values)


def test_maven_ids_and_coordinates():
    assert all(re.fullmatch(r"[a-z]+\.[a-z]+(\.[a-z]+)?", v) for v in batch("maven_group_id"))
    assert all(MAVEN_ID.fullmatch(v) for v in batch("maven_artifact_id"))
    for c in batch("maven_coordinate"):
        group, artifact, version = c.split(":")
        assert MAVEN_ID.fullmatch(group) and MAVEN_ID.fullmatch(artifact) and version, c


def test_npm_scope_only_in_the_scoped_form():
    values = batch("npm_package_name", 5000)
    scoped = [v for v in values if v.startswith("@")]
    assert 0.25 < len(scoped) / len(values) < 0.35
    assert all(v.count("/") == 1 for v in scoped)
    assert not any("/" in v or "@" in v for v in values if not v.startswith("@"))


def test_spdx_licenses_are_listed_identifiers():
    from license_expression import get_spdx_licensing

    licensing = get_spdx_licensing()
    every = seeded(4).spdx_licenses(50, unique=True)
    assert len(set(every)) == 50
    for lic in every:
        assert licensing.validate(lic, strict=True).errors == [], lic
    with pytest.raises(
        ValueError, match="^unique value generation exhausted: requested 51 but could only generate 50 unique values$"
    ):
        seeded(4).spdx_licenses(51, unique=True)


# ---- PyPI ------------------------------------------------------------------------------------------


def test_pypi_versions_are_canonical():
    from packaging.version import Version

    values = batch("pypi_version")
    assert all(str(Version(v)) == v for v in values)
    kinds = Counter("pre" if Version(v).is_prerelease and not Version(v).is_devrelease else
                    "dev" if Version(v).is_devrelease else "post" if Version(v).is_postrelease else "final"
                    for v in values)  # fmt: skip
    assert set(kinds) == {"pre", "dev", "post", "final"}


def test_pypi_specifiers_hold_the_version_they_were_built_from():
    from packaging.specifiers import SpecifierSet
    from packaging.version import Version

    for version, spec in built_from("pypi_version_specifier"):
        assert Version(version) in SpecifierSet(spec), (version, spec)
        next_major = f"{int(version.split('.')[0]) + 1}.0.0"
        assert (Version(next_major) in SpecifierSet(spec)) == (spec.startswith(">=") and "<" not in spec), spec
    forms = {re.sub(r"\d+", "N", s) for s in batch("pypi_version_specifier")}
    assert forms == {">=N.N.N", "~=N.N", "==N.N.*", ">=N.N.N,<N.N.N", ">=N.N,<N.N"}


def test_pypi_names_and_requirement_lines():
    from packaging.requirements import Requirement
    from packaging.utils import canonicalize_name

    names = batch("pypi_package_name")
    assert all(canonicalize_name(n) == n for n in names)
    assert any(n.startswith("py-") for n in names)
    for line in batch("pypi_requirement"):
        req = Requirement(line)
        assert " " not in line
        assert canonicalize_name(req.name) == req.name and str(req.specifier)
        assert line == req.name + line[len(req.name):] and line[len(req.name)] in "><=~"


# ---- npm: the version parser and name validator inside node's own npm -------------------------

NODE_CHECK = r"""
const root = process.argv[1];
const semver = require(root + "/semver");
const validate = require(root + "/validate-npm-package-name");
const input = JSON.parse(require("fs").readFileSync(0, "utf8"));
const out = {
  versions: input.versions.filter(v => semver.valid(v) !== v.split("+")[0]),
  prereleases: input.prereleases.filter(v => {
    const p = semver.parse(v);
    return p === null || p.prerelease.length !== 2 || p.version !== v.split("+")[0];
  }),
  ranges: input.ranges.filter(r => semver.validRange(r) === null),
  unsatisfied: input.pairs.filter(([v, r]) => !semver.satisfies(v, r)),
  names: input.names.map(n => [n, validate(n)]).filter(([n, res]) => !res.validForOldPackages || res.errors),
  warnings: input.names.flatMap(n => validate(n).warnings || []),
};
process.stdout.write(JSON.stringify(out));
"""


def npm_modules():
    npm = shutil.which("npm")
    if not shutil.which("node") or not npm:
        return None
    root = subprocess.run([npm, "root", "-g"], capture_output=True, text=True).stdout.strip()
    mods = Path(root) / "npm" / "node_modules"
    return mods if (mods / "semver").is_dir() and (mods / "validate-npm-package-name").is_dir() else None


@pytest.fixture(scope="module")
def npm_check():
    mods = npm_modules()
    if mods is None:
        pytest.skip("node with its bundled npm (semver, validate-npm-package-name) is not installed")
    # The last value of each list must be refused: the checker can fail.
    payload = {
        "versions": batch("semver") + ["01.2.3"],
        "prereleases": batch("semver_prerelease") + ["1.2.3-alpha"],
        "ranges": batch("npm_version_range") + [">=1.2.3 <<2"],
        "pairs": built_from("npm_version_range") + [["2.0.0", "^1.2.3"]],
        "names": batch("npm_package_name") + seeded(8).npm_package_names(2000, unique=True) + ["_x"],
    }
    out = subprocess.run(["node", "-e", NODE_CHECK, str(mods)], input=json.dumps(payload), capture_output=True,
                         text=True, check=True, timeout=60)  # fmt: skip
    return json.loads(out.stdout)


def test_npm_semver_parses_versions_and_ranges(npm_check):
    assert npm_check["versions"] == ["01.2.3"]
    assert npm_check["prereleases"] == ["1.2.3-alpha"]
    assert npm_check["ranges"] == [">=1.2.3 <<2"]
    assert npm_check["unsatisfied"] == [["2.0.0", "^1.2.3"]]


def test_npm_names_pass_the_name_rules(npm_check):
    assert [n for n, _ in npm_check["names"]] == ["_x"]
    # Bare nouns such as "http" coincide with built-in module names: allowed, but warned about.
    assert all(w.endswith(" is a core module name") for w in npm_check["warnings"]), npm_check["warnings"]


# ---- RubyGems -----------------------------------------------------------------------------------

RUBY_CHECK = r"""
require "json"
input = JSON.parse($stdin.read)
bad_reqs = input["requirements"].reject do |s|
  # A compound requirement is written as RubyGems prints one: its parts joined by ", ".
  r = Gem::Requirement.new(*s.split(", ")) rescue nil
  r && r.to_s == s
end
unsatisfied = input["pairs"].reject { |v, s| Gem::Requirement.new(*s.split(", ")).satisfied_by?(Gem::Version.new(v)) }
bad_names = input["names"].reject { |n| n.match?(Gem::SpecificationPolicy::VALID_NAME_PATTERN) && n.match?(/[a-zA-Z]/) }
bad_versions = input["versions"].reject { |v| Gem::Version.correct?(v) }
puts JSON.generate({"requirements" => bad_reqs, "unsatisfied" => unsatisfied, "names" => bad_names,
                    "versions" => bad_versions})
"""


@pytest.fixture(scope="module")
def ruby_check():
    if not shutil.which("ruby"):
        pytest.skip("ruby is not installed (scripts/setup.sh installs it)")
    # The last value of each list must be refused: the checker can fail.
    payload = {
        "requirements": batch("gem_version_requirement") + ["=> 1.2"],
        "pairs": built_from("gem_version_requirement") + [["2.0.0", ">= 1.2.3, < 2.0"]],
        "names": batch("gem_name") + ["a b"],
        "versions": batch("semver") + ["1.2.3-"],
    }
    out = subprocess.run(["ruby", "-e", RUBY_CHECK], input=json.dumps(payload), capture_output=True, text=True,
                         check=True, timeout=60)  # fmt: skip
    return json.loads(out.stdout)


def test_rubygems_parses_requirements_and_names(ruby_check):
    assert ruby_check == {"requirements": ["=> 1.2"], "unsatisfied": [["2.0.0", ">= 1.2.3, < 2.0"]],
                          "names": ["a b"], "versions": ["1.2.3-"]}  # fmt: skip


def test_gem_names_use_one_separator_kind():
    values = batch("gem_name")
    assert not any("-" in v and "_" in v for v in values)
    assert any(v.startswith(("ruby-", "ruby_")) for v in values) and any(v.endswith(("-rb", "_rb")) for v in values)


# ---- Maven: the build tool's own version classes --------------------------------------------

MAVEN_CHECK = r"""
import java.nio.file.*;
import java.util.*;
import org.apache.maven.artifact.versioning.*;

public class MavenCheck {
    public static void main(String[] args) throws Exception {
        List<String> lines = Files.readAllLines(Path.of(args[0]));
        for (String line : lines) {
            String[] f = line.split("\t");
            try {
                if (f[0].equals("range")) {
                    VersionRange r = VersionRange.createFromVersionSpec(f[2]);
                    if (!r.containsVersion(new DefaultArtifactVersion(f[1]))) System.out.println("outside\t" + line);
                } else {
                    int c = new ComparableVersion(f[2]).compareTo(new ComparableVersion(f[1]));
                    System.out.println("order\t" + f[2] + "\t" + Integer.signum(c));
                }
            } catch (Exception e) {
                System.out.println("error\t" + line + "\t" + e);
            }
        }
    }
}
"""


def maven_classpath():
    """The build tool's version classes and the one library they use, as the tool installs them."""
    lib = Path("/usr/share/maven/lib")
    jars = [sorted(lib.glob(p)) for p in ("maven-artifact*.jar", "commons-lang3*.jar")] if lib.is_dir() else []
    if not shutil.which("java") or not all(jars):
        return None
    return ":".join(str(j[0]) for j in jars)


@pytest.fixture(scope="module")
def maven_check(tmp_path_factory):
    classpath = maven_classpath()
    if classpath is None:
        pytest.skip("the build tool's maven-artifact library or java is not installed")
    d = tmp_path_factory.mktemp("maven")
    (d / "MavenCheck.java").write_text(MAVEN_CHECK)
    # The two last ranges must be refused: the checker can fail.
    rows = [("range", v, r) for v, r in built_from("maven_version_range")]
    rows += [("range", "2.0.0", "[1.2.3,2.0.0)"), ("range", "1.0", "[1.2")]
    for v in batch("maven_version", 600):
        base = re.match(r"\d+\.\d+\.\d+", v)[0]
        rows.append(("order", base, v))
    (d / "input.tsv").write_text("".join("\t".join(r) + "\n" for r in rows))
    out = subprocess.run(["java", "-cp", classpath, str(d / "MavenCheck.java"), str(d / "input.tsv")],
                         capture_output=True, text=True, check=True, timeout=120)  # fmt: skip
    return [line.split("\t") for line in out.stdout.splitlines()]


def test_maven_ranges_parse_and_hold_their_version(maven_check):
    assert [r[:4] for r in maven_check if r[0] != "order"] == [
        ["outside", "range", "2.0.0", "[1.2.3,2.0.0)"], ["error", "range", "1.0", "[1.2"]
    ]  # fmt: skip


def test_maven_qualifiers_order_as_the_build_tool_orders_them(maven_check):
    # "Final" and "RELEASE" name the release itself; every other qualifier comes before it.
    order = {r[1]: int(r[2]) for r in maven_check if r[0] == "order"}
    assert len(order) > 100
    for v, sign in order.items():
        qualifier = re.fullmatch(r"\d+\.\d+\.\d+(?:[.-](\w+))?", v)[1]
        assert sign == (0 if qualifier in (None, "Final", "RELEASE") else -1), v


# ---- Cargo: the version parser cargo itself uses, built from Debian's packaged source -----------

CARGO_CHECK = r"""
use std::io::Read;
fn main() {
    let mut input = String::new();
    std::io::stdin().read_to_string(&mut input).unwrap();
    for line in input.lines() {
        let f: Vec<&str> = line.split('\t').collect();
        let version = semver::Version::parse(f[0]);
        match (version, f.get(1).map(|r| semver::VersionReq::parse(r))) {
            (Err(e), _) | (_, Some(Err(e))) => println!("error\t{}\t{}", line, e),
            (Ok(v), Some(Ok(req))) if !req.matches(&v) => println!("unsatisfied\t{}", line),
            _ => {}
        }
    }
}
"""


def rust_semver():
    """rustc and the semver crate's source (Debian's librust-semver-dev), or None."""
    rustc = shutil.which("rustc") or next((str(p) for p in [Path.home() / ".cargo/bin/rustc"] if p.exists()), None)
    sources = sorted(Path("/usr/share/cargo/registry").glob("semver-1.*/src/lib.rs"))
    return (rustc, sources[-1]) if rustc and sources else None


@pytest.fixture(scope="module")
def cargo_check(tmp_path_factory):
    found = rust_semver()
    if found is None:
        pytest.skip("rustc or the semver crate source (apt librust-semver-dev) is not installed")
    rustc, lib = found
    d = tmp_path_factory.mktemp("cargo")
    (d / "check.rs").write_text(CARGO_CHECK)
    build = dict(capture_output=True, text=True, check=True, timeout=300)
    subprocess.run([rustc, "--edition", "2018", "--crate-type", "rlib", "--crate-name", "semver", "--cap-lints",
                    "allow", "--cfg", 'feature="std"', "-o", str(d / "libsemver.rlib"), str(lib)], **build)  # fmt: skip
    subprocess.run([rustc, "--edition", "2021", str(d / "check.rs"), "--extern", f"semver={d / 'libsemver.rlib'}",
                    "-o", str(d / "check")], **build)  # fmt: skip
    lines = [f"{v}\t{r}" for v, r in built_from("cargo_version_req")]
    lines += batch("semver", 500) + batch("semver_prerelease", 500)
    lines += ["1.2.3\t~>1.2", "1.2.3-\t*", "2.0.0\t^1.2.3"]  # must be refused: the checker can fail
    out = subprocess.run([str(d / "check")], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True, timeout=60)  # fmt: skip
    return [line.split("\t") for line in out.stdout.splitlines()]


def test_cargo_requirements_parse_and_hold_their_version(cargo_check):
    assert [r[:3] for r in cargo_check] == [
        ["error", "1.2.3", "~>1.2"], ["error", "1.2.3-", "*"], ["unsatisfied", "2.0.0", "^1.2.3"]
    ]  # fmt: skip


def test_cargo_requirement_forms():
    forms = {re.sub(r"\d+", "N", v) for v in batch("cargo_version_req")}
    assert forms == {"N.N.N", "^N.N.N", "~N.N", "~N.N.N", ">=N.N", ">=N.N, <N.N"}
    for version, req in built_from("cargo_version_req"):
        if "<" in req:
            assert req.endswith(f", <{int(version.split('.')[0]) + 1}.0"), (version, req)
