// Method implementations shared by the families of locale-aware text values.
#pragma once

#include "core/text.hpp"
#include "python/binder.hpp"

namespace vantrel::py {

using LocaleAppender = void (*)(VantrelRng&, const LocaleData&, std::string&);

template <LocaleAppender Append>
Result<std::string> locale_single(FakerState& f) {
    return returning<Append>(f.rng, f.data());
}

// A text batch that may be asked for unique values; values go straight into the batch's buffer.
template <LocaleAppender Append>
Result<TextList> locale_batch(FakerState& f, std::uint64_t n, bool unique) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    const LocaleData* data = &f.data();
    return generate_text_batch(f, n, unique, [data](VantrelRng& r, std::string& out) { Append(r, *data, out); });
}

}  // namespace vantrel::py
