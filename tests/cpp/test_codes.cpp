// Engine forms of the codes and national numbers: appending forms add one value and draw like the rest.
#include <doctest/doctest.h>

#include <string>
#include <vector>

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
    // a and b start as copies of one state, so the two forms see the same draws.
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        VantrelRng a = VantrelRng::from_seed(seed), b = a;
        // A non-empty prefix shows that the appender adds after existing text and does not
        // overwrite it.
        std::string out = "row|";
        append(a, out);
        const std::string value = generate(b);
        // A width of 0 turns off the length check; the plate forms below use this.
        if (width) CHECK(value.size() == width);
        CHECK(out == "row|" + value);
        // Equal next draws show that both forms consumed the same number of draws.
        CHECK(a.draw_u32() == b.draw_u32());
    }
}

}  // namespace

// Each row pairs a code's appending form with its returning form and its fixed width.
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
        // CAPTURE prints the locale code when a check fails, so a failure names the locale.
        CAPTURE(locale_code(locale));
        // The lambdas bind the locale so that the calls match the two-argument shape check_forms
        // expects; this is why check_forms is a template and not written for the function-pointer
        // aliases.
        check_forms([locale](VantrelRng& r, std::string& out) { append_ssn(r, locale, out); },
                    [locale](VantrelRng& r) { return generate_ssn(r, locale); }, ssn_width(locale));
        // Plates are passed width 0, so only the equal output and draws are checked.
        check_forms([locale](VantrelRng& r, std::string& out) { append_license_plate(r, locale, out); },
                    [locale](VantrelRng& r) { return generate_license_plate(r, locale); }, 0);
    }
}

// Writers fill buffers of exactly their width (a sanitizer build catches a write past the end).
TEST_CASE("fixed-width writers write their width and nothing past it") {
    using Writer = void (*)(VantrelRng&, char*);
    // Writers take a raw char pointer and write a fixed count of bytes with no terminator.
    const struct {
        Writer write;
        Generator generate;
        std::size_t width;
    } codes[] = {
        {write_ean13, generate_ean13, kEan13Width},    {write_ean8, generate_ean8, kEan8Width},
        {write_upc_a, generate_upc_a, kUpcAWidth},     {write_upc_e, generate_upc_e, kUpcEWidth},
        {write_isbn10, generate_isbn10, kIsbn10Width}, {write_isbn13, generate_isbn13, kIsbn13Width},
        {write_vin, generate_vin, kVinWidth},
    };
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        for (const auto& c : codes) {
            VantrelRng a = VantrelRng::from_seed(seed), b = a;
            // The buffer is exactly the width, so comparing all its bytes with the returned string
            // shows that every byte was written.
            std::vector<char> buf(c.width);
            c.write(a, buf.data());
            CHECK(std::string(buf.begin(), buf.end()) == c.generate(b));
        }
        for (std::size_t i = 0; i < kLocaleCount; ++i) {
            const auto locale = static_cast<Locale>(i);
            VantrelRng a = VantrelRng::from_seed(seed), b = a;
            std::vector<char> buf(ssn_width(locale));
            // ssn_writer picks the writer for the locale, and ssn_width gives its buffer size.
            ssn_writer(locale)(a, buf.data());
            CHECK(std::string(buf.begin(), buf.end()) == generate_ssn(b, locale));
        }
    }
}
