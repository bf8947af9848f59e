// Everything a Faker owns, as plain engine state with no Python in it.
#pragma once

#include <cstdint>
#include <optional>

#include "core/rng.hpp"
#include "locale/locale.hpp"
#include "records/custom.hpp"

namespace vantrel {

struct FakerState {
    Locale locale = Locale::EnUs;
    VantrelRng rng;
    bool parallel = false;
    std::optional<std::uint64_t> num_threads;
    CustomProviders custom_providers;

    const LocaleData& data() const { return locale_data(locale); }
};

}  // namespace vantrel
