// A locale table set for engine tests: every table is a member a test fills in, empty unless it is set.
#pragma once

#include <optional>

#include "locale/locale.hpp"

namespace vantrel::testing {

// The tables, in the order LocaleData lists them. Left alone, a table is empty and there is no address format,
// except for the two defaults every locale gets: the shared postal patterns, and the first names standing in for
// their own romanized reading, and the shared words. Countries, top-level domains and mail domains are always the
// shared lists.
struct TableSet {
    StrList first_names{};
    StrList last_names{};
    StrList cities{};
    StrList regions{};
    StrList region_abbrs{};
    StrList street_names{};
    StrList street_suffixes{};
    StrList postal_code_format = shared::default_postal_code_format;
    std::optional<AddressFormat> address_format{};
    StrList phone_format{};
    StrList company_prefixes{};
    StrList company_suffixes{};
    StrList job_titles{};
    StrList catch_phrase_adjectives{};
    StrList catch_phrase_nouns{};
    StrList text_words = shared::text_words;
    StrList color_names{};
    StrList bank_names{};
    std::optional<StrList> romanized_first_names{};  // unset: the first names
};

// Locale data serving a TableSet; build it with designated initializers, or change `tables` between uses:
//   const FakeTables d({.cities = kOne, .postal_code_format = {}});
struct FakeTables final : LocaleData {
    TableSet tables;

    explicit FakeTables(TableSet t = {}) : tables(t) {}

    StrList first_names() const override { return tables.first_names; }
    StrList last_names() const override { return tables.last_names; }
    StrList cities() const override { return tables.cities; }
    StrList regions() const override { return tables.regions; }
    StrList region_abbrs() const override { return tables.region_abbrs; }
    StrList street_names() const override { return tables.street_names; }
    StrList street_suffixes() const override { return tables.street_suffixes; }
    StrList postal_code_format() const override { return tables.postal_code_format; }
    std::optional<AddressFormat> address_format() const override { return tables.address_format; }
    StrList phone_format() const override { return tables.phone_format; }
    StrList company_prefixes() const override { return tables.company_prefixes; }
    StrList company_suffixes() const override { return tables.company_suffixes; }
    StrList job_titles() const override { return tables.job_titles; }
    StrList catch_phrase_adjectives() const override { return tables.catch_phrase_adjectives; }
    StrList catch_phrase_nouns() const override { return tables.catch_phrase_nouns; }
    StrList text_words() const override { return tables.text_words; }
    StrList color_names() const override { return tables.color_names; }
    StrList bank_names() const override { return tables.bank_names; }
    StrList romanized_first_names() const override {
        return tables.romanized_first_names ? *tables.romanized_first_names : tables.first_names;
    }
};

}  // namespace vantrel::testing
