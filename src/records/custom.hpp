// User-registered providers: named lists of strings drawn uniformly or by weight.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/error.hpp"
#include "core/rng.hpp"

namespace vantrel {

struct CustomProviderError {
    enum class Kind : std::uint8_t { NameCollision, NotFound, InvalidWeights, EmptyOptions } kind;
    std::string detail;  // the name, or the reason of invalid weights

    std::string display() const;
    Error to_error() const { return Error{ErrorClass::Value, display()}; }
};

// Engine data only: the options are copies, so a provider can travel to another thread.
class CustomProvider {
public:
    static Result<CustomProvider> uniform(std::vector<std::string> options);
    // Pairs of weight 0 are dropped; the others are stored with their running totals.
    static Result<CustomProvider> weighted(std::vector<std::pair<std::string, std::uint64_t>> pairs);

    bool is_weighted() const { return !cumulative_.empty(); }
    const std::vector<std::string>& options() const { return options_; }
    const std::vector<std::uint64_t>& cumulative_weights() const { return cumulative_; }

    // Index of one draw: a uniform index, or the first cumulative weight >= r for r in [1, total].
    std::size_t draw_index(VantrelRng& rng) const;
    const std::string& draw(VantrelRng& rng) const { return options_[draw_index(rng)]; }
    std::string generate(VantrelRng& rng) const { return draw(rng); }

private:
    std::vector<std::string> options_;
    std::vector<std::uint64_t> cumulative_;  // empty for uniform providers
};

// Names a provider may not take: every simple type name and further built-in method names.
bool is_reserved_provider_name(std::string_view name);

// A Faker's registry, ordered by byte-wise comparison of the names.
class CustomProviders {
public:
    // Registration fails on a reserved name before anything else is looked at.
    Result<Unit> add_uniform(std::string name, std::vector<std::string> options);
    Result<Unit> add_weighted(std::string name, std::vector<std::pair<std::string, std::uint64_t>> pairs);
    bool remove(std::string_view name);
    bool contains(std::string_view name) const { return providers_.find(name) != providers_.end(); }
    const CustomProvider* find(std::string_view name) const;
    std::vector<std::string> names() const;
    std::set<std::string, std::less<>> name_set() const;
    bool empty() const { return providers_.empty(); }

private:
    std::map<std::string, CustomProvider, std::less<>> providers_;
};

}  // namespace vantrel
