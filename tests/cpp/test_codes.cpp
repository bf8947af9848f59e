// Engine forms of the codes and national numbers: appending forms add one value and draw like the rest.
#include <doctest/doctest.h>

#include <string>

#include "locale/locale.hpp"
#include "providers/codes.hpp"
#include "providers/national_ids.hpp"

using namespace vantrel;

namespace {

using Appender = void (*)(VantrelRng&, std::string&);
using Generator = std::string (*)(VantrelRng&);

// The appending form adds exactly the returned value after what is there and leaves the source
// where the returning form leaves it.
template <class Append, class Generate>
void check_forms(Append append, Generate generate, std::size_t width) {
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        VantrelRng a = VantrelRng::from_seed(seed), b = a;
        std::string out = "row|";
        append(a, out);
        const std::string value = generate(b);
        if (width) CHECK(value.size() == width);
        CHECK(out == "row|" + value);
        CHECK(a.draw_u32() == b.draw_u32());
    }
}

}  // namespace

TEST_CASE("code appenders match the returning forms") {
    const struct {
        Appender append;
        Generator generate;
        std::size_t width;
    } forms[] = {
        {append_ean13, generate_ean13, kEan13Width},    {append_ean8, generate_ean8, kEan8Width},
        {append_upc_a, generate_upc_a, kUpcAWidth},     {append_upc_e, generate_upc_e, kUpcEWidth},
        {append_isbn10, generate_isbn10, kIsbn10Width}, {append_isbn13, generate_isbn13, kIsbn13Width},
        {append_vin, generate_vin, kVinWidth},
    };
    for (const auto& f : forms) check_forms(f.append, f.generate, f.width);
}

TEST_CASE("national number and plate appenders match the returning forms in every locale") {
    for (std::size_t i = 0; i < kLocaleCount; ++i) {
        const auto locale = static_cast<Locale>(i);
        CAPTURE(locale_code(locale));
        check_forms([locale](VantrelRng& r, std::string& out) { append_ssn(r, locale, out); },
                    [locale](VantrelRng& r) { return generate_ssn(r, locale); }, ssn_width(locale));
        check_forms([locale](VantrelRng& r, std::string& out) { append_license_plate(r, locale, out); },
                    [locale](VantrelRng& r) { return generate_license_plate(r, locale); }, 0);
    }
}

TEST_CASE("the fixed-width writer of a locale's national number is the appender's") {
    for (std::size_t i = 0; i < kLocaleCount; ++i) {
        const auto locale = static_cast<Locale>(i);
        VantrelRng a = VantrelRng::from_seed(3), b = a;
        std::string written(ssn_width(locale), '\0');
        ssn_writer(locale)(a, written.data());
        CHECK(written == generate_ssn(b, locale));
    }
}
