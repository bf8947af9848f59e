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

template <LocaleAppender Append>
struct LocaleText {
    const LocaleData* data;
    void operator()(VantrelRng& r, std::string& out) const { Append(r, *data, out); }
};

// A text batch that may be asked for unique values; values go straight into the batch's buffer.
template <LocaleAppender Append>
Result<LazyText<LocaleText<Append>>> locale_batch(FakerState& f, std::uint64_t n, bool unique) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return text_batch(f, n, LocaleText<Append>{&f.data()}, unique);
}

}  // namespace vantrel::py
