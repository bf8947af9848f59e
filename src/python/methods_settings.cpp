// Seeding and parallel settings of a Faker.
#include "python/binder.hpp"

namespace vantrel::py {

namespace {

// Replaces the whole generator with a fresh one built from the value, so draws made before the
// call have no effect afterwards. Two Fakers seeded with the same value start the same stream.
Result<Unit> seed(FakerState& f, std::uint64_t value) {
    f.rng = VantrelRng::from_seed(value);
    return Unit{};
}

// Stores both settings as given, without checks. num_threads is kept even when enabled is false,
// and nullopt is stored as is, so get_num_threads later returns None.
Result<Unit> set_parallel(FakerState& f, bool enabled, std::optional<std::uint64_t> num_threads) {
    f.parallel = enabled;
    f.num_threads = num_threads;
    return Unit{};
}

Result<bool> get_parallel(FakerState& f) { return f.parallel; }

Result<std::optional<std::uint64_t>> get_num_threads(FakerState& f) { return f.num_threads; }

constexpr auto kSeed = method("seed", Access::Exclusive, &seed,
                              "Seed the random number generator for deterministic output.", req("value"));

constexpr auto kSetParallel = method("set_parallel", Access::Exclusive, &set_parallel,
                                     "Enable or disable parallel generation for batch methods.\n"
                                     "\n"
                                     "When enabled, batch methods split work across multiple threads.\n"
                                     "Output is deterministic for the same seed and thread count.\n"
                                     "\n"
                                     "Args:\n"
                                     "    enabled: Whether to enable parallel generation.\n"
                                     "    num_threads: Optional explicit thread count (None = auto-detect).",
                                     req("enabled"), opt("num_threads", std::nullopt));

// Registered as Shared rather than Exclusive because it only reads a field. seed and set_parallel
// replace state and are registered as Exclusive.
constexpr auto kGetParallel =
    method("get_parallel", Access::Shared, &get_parallel, "Check whether parallel generation is enabled.");

constexpr auto kGetNumThreads = method("get_num_threads", Access::Shared, &get_num_threads,
                                       "Get the configured thread count (None means auto-detect).");

constexpr MethodEntry kTable[] = {entry<kSeed>(), entry<kSetParallel>(), entry<kGetParallel>(),
                                  entry<kGetNumThreads>()};

}  // namespace

// The span views a static array, so it stays valid for the life of the process. method_table
// copies from it once.
std::span<const MethodEntry> settings_methods() { return kTable; }

}  // namespace vantrel::py
