// Method implementations shared by the network, web and page families: locale-free text values.
#pragma once

#include "core/text.hpp"
#include "python/binder.hpp"
#include "python/locale_methods.hpp"

namespace vantrel::py {

using PlainAppender = void (*)(VantrelRng&, std::string&);

template <PlainAppender Append>
Result<std::string> plain_single(FakerState& f) {
    return returning<Append>(f.rng);
}

template <PlainAppender Append>
struct PlainText {
    void operator()(VantrelRng& r, std::string& out) const { Append(r, out); }
};

// A text batch of values that need neither the locale nor parameters.
template <PlainAppender Append>
Result<LazyText<PlainText<Append>>> plain_batch(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return text_batch(f, n, PlainText<Append>{});
}

// A text batch of locale values that takes no unique flag.
template <LocaleAppender Append>
Result<LazyText<LocaleText<Append>>> locale_plain_batch(FakerState& f, std::uint64_t n) {
    if (auto e = check_batch_limit(n)) return std::move(*e);
    return text_batch(f, n, LocaleText<Append>{&f.data()});
}

}  // namespace vantrel::py
