// Arrow columns: buffers, validity made as values arrive, batch checks, and the C data interface hand-over.
#include <doctest/doctest.h>

#include <cstring>
#include <string>

#include "records/arrow.hpp"

using namespace vantrel;
using namespace vantrel::arrow;

namespace {

// Reads bit i in least-significant-bit-first order, byte i >> 3 and bit i & 7, so i = 10 tests bit
// 2 of byte 1.
bool bit(const Buffer& b, std::size_t i) { return (b.as<std::uint8_t>()[i >> 3] >> (i & 7)) & 1; }

// True when the address is a whole multiple of kAlignment.
bool aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % kAlignment == 0; }

}  // namespace

// With no null appended, finish leaves validity empty, so a null count of 0 and an empty bitmap go
// together.
TEST_CASE("numeric columns without nulls carry no validity bitmap") {
    Int64Builder b(3);
    b.append(1);
    b.append(-2);
    b.append(3);
    Column c = b.finish();
    CHECK(c.length == 3);
    CHECK(c.null_count == 0);
    CHECK(c.validity.empty());
    CHECK(aligned(c.values.data()));
    CHECK(c.values.as<std::int64_t>()[1] == -2);
}

TEST_CASE("the first null creates a bitmap that marks every earlier value valid") {
    // The first null falls on slot 0, inside the first byte, on the last bit of a byte (7), on the
    // first bit of the next (8), one past it, and deep in the column (70), so the backfill of
    // earlier valid bits is checked at byte edges.
    for (std::size_t first_null : {0u, 1u, 7u, 8u, 9u, 70u}) {
        Float64Builder b(4);  // fewer reserved than appended: the bitmap must still grow
        for (std::size_t i = 0; i < 100; ++i) {
            // After the first null, every multiple of 3 beyond it is null as well; first_null = 7
            // gives nulls at 7, 9, 12, 15, and so on.
            if (i == first_null || (i > first_null && i % 3 == 0)) b.append_null();
            else b.append(static_cast<double>(i));
        }
        Column c = b.finish();
        REQUIRE(!c.validity.empty());
        // 100 slots need ceil(100 / 8) = 13 bytes, so size() reports used bytes and not the
        // reserved capacity.
        CHECK(c.validity.size() == 13);
        std::int64_t nulls = 0;
        for (std::size_t i = 0; i < 100; ++i) {
            bool expected_null = i == first_null || (i > first_null && i % 3 == 0);
            // A set bit means valid, a clear bit means null.
            CHECK(bit(c.validity, i) == !expected_null);
            nulls += expected_null;
            // Only valid slots are compared, because the test does not fix what a null slot holds.
            if (!expected_null) CHECK(c.values.as<double>()[i] == static_cast<double>(i));
        }
        CHECK(c.null_count == nulls);
    }
}

TEST_CASE("booleans are bit-packed") {
    BooleanBuilder b;
    for (int i = 0; i < 19; ++i) b.append(i % 3 == 0);
    Column c = b.finish();
    CHECK(c.length == 19);
    // 19 packed bits fill ceil(19 / 8) = 3 bytes.
    CHECK(c.values.size() == 3);
    for (int i = 0; i < 19; ++i) CHECK(bit(c.values, static_cast<std::size_t>(i)) == (i % 3 == 0));
}

TEST_CASE("strings share one offsets buffer and one data buffer") {
    Utf8Builder b(2);
    b.append("ab");
    b.append_null();
    b.append("");
    b.append("日本");
    auto c = b.finish("s");
    REQUIRE(c.ok());
    // The offsets hold length + 1 entries: "ab" ends at 2, the null and the empty string add no
    // bytes, and "日本" adds two 3-byte UTF-8 characters, ending at 8.
    const auto* off = c->values.as<std::int32_t>();
    CHECK(off[0] == 0);
    CHECK(off[1] == 2);
    CHECK(off[2] == 2);
    CHECK(off[3] == 2);
    CHECK(off[4] == 8);
    // Values are packed end to end with no separators, so the offsets are the only way to split
    // them.
    CHECK(std::string(reinterpret_cast<const char*>(c->data.data()), 8) == "ab日本");
    CHECK(c->null_count == 1);
    CHECK(!bit(c->validity, 1));
    CHECK(bit(c->validity, 3));
}

TEST_CASE("a batch is refused when its columns disagree with its fields") {
    // Each call builds a new column with one null, because each make_record_batch call takes its
    // columns by move.
    auto col = [] {
        Int64Builder b;
        b.append(1);
        b.append_null();
        return b.finish();
    };
    CHECK(!make_record_batch({}, {}).ok());
    // The error text begins with a fixed prefix, which callers can match.
    CHECK(make_record_batch({}, {}).error().message.starts_with("Failed to create RecordBatch: "));
    std::vector<Column> cols;
    cols.push_back(col());
    // The column has a null while the field is not nullable, so the batch is refused.
    CHECK(!make_record_batch({Field{"a", Type::Int64, false, {}}}, std::move(cols)).ok());  // nulls, not nullable
    cols.clear();
    cols.push_back(col());
    CHECK(!make_record_batch({Field{"a", Type::Utf8, true, {}}}, std::move(cols)).ok());  // wrong type
    cols.clear();
    cols.push_back(col());
    // The same Int64 column is accepted once the field is nullable and the types agree.
    CHECK(make_record_batch({Field{"a", Type::Int64, true, {}}}, std::move(cols)).ok());
}

TEST_CASE("exported structs describe the batch and release exactly once, children moved out or not") {
    StructBuilder sb;
    UInt8Builder r, g, bl;
    for (int i = 0; i < 3; ++i) {
        // Each struct row is marked valid, and every child gets one value per row, so all four
        // lengths are 3.
        sb.append_valid();
        r.append(static_cast<std::uint8_t>(i));
        g.append(1);
        bl.append(2);
    }
    std::vector<Column> children;
    children.push_back(r.finish());
    children.push_back(g.finish());
    children.push_back(bl.finish());
    Utf8Builder names;
    names.append("x");
    names.append("yy");
    names.append_null();
    std::vector<Field> fields{
        Field{"c", Type::Struct, false, {{"r", Type::UInt8, false, {}}, {"g", Type::UInt8, false, {}}, {"b", Type::UInt8, false, {}}}},
        Field{"name", Type::Utf8, true, {}},
    };
    std::vector<Column> cols;
    cols.push_back(sb.finish(std::move(children)));
    cols.push_back(names.finish("name").value());
    auto batch = make_record_batch(std::move(fields), std::move(cols));
    REQUIRE(batch.ok());
    // The batch is held by a shared_ptr so that an exported array can take part in owning it.
    auto owner = std::make_shared<const RecordBatch>(std::move(batch).value());

    ArrowSchema schema;
    export_schema(*owner, &schema);
    // "+s" is the C data interface format for a struct; the batch itself exports as one, with a
    // child per column.
    CHECK(std::string(schema.format) == "+s");
    REQUIRE(schema.n_children == 2);
    CHECK(std::string(schema.children[0]->format) == "+s");
    CHECK(std::string(schema.children[0]->children[2]->name) == "b");
    // "C" is the format for an unsigned 8-bit column.
    CHECK(std::string(schema.children[0]->children[2]->format) == "C");
    CHECK(std::string(schema.children[1]->name) == "name");
    // The nullable field carries the nullable flag; the non-nullable struct field has no flags.
    CHECK(schema.children[1]->flags == kFlagNullable);
    CHECK(schema.children[0]->flags == 0);

    ArrowArray array;
    export_array(owner, &array);
    // A use count above 1 shows that the export holds its own reference to the batch.
    CHECK(owner.use_count() > 1);
    CHECK(array.length == 3);
    // A struct array has only a validity buffer; a string array has three: validity, offsets and
    // data.
    CHECK(array.n_buffers == 1);
    ArrowArray* name_col = array.children[1];
    CHECK(name_col->n_buffers == 3);
    CHECK(name_col->null_count == 1);
    // The offsets for "x" and "yy" are 0, 1 and 3, so entry 2 is 3.
    CHECK(static_cast<const std::int32_t*>(name_col->buffers[1])[2] == 3);
    CHECK(aligned(name_col->buffers[2]));

    // A consumer may move a child out and release it on its own; the parent then skips it.
    ArrowArray moved = *array.children[0];
    // Clearing the child's release marks it as moved, following the C data interface rule.
    array.children[0]->release = nullptr;
    moved.release(&moved);
    CHECK(!moved.release);
    // Releasing the parent skips the moved child, frees the rest and clears its own release
    // pointer.
    array.release(&array);
    CHECK(!array.release);
    schema.release(&schema);
    CHECK(!schema.release);
    // Back to one owner after both releases, so the export dropped its reference exactly once.
    CHECK(owner.use_count() == 1);
}

TEST_CASE("an exported array keeps the batch alive after its producer lets go") {
    Int64Builder b;
    b.append(42);
    std::vector<Column> cols;
    cols.push_back(b.finish());
    auto owner = std::make_shared<const RecordBatch>(
        make_record_batch({Field{"a", Type::Int64, false, {}}}, std::move(cols)).value());
    ArrowArray array;
    export_array(owner, &array);
    // The producer drops its reference; the array's own reference keeps the buffers readable.
    owner.reset();
    // Child 0 is column "a"; buffer 0 is validity and buffer 1 holds the values.
    CHECK(static_cast<const std::int64_t*>(array.children[0]->buffers[1])[0] == 42);
    array.release(&array);
}

TEST_CASE("large buffers keep their alignment and bytes through growth and moves") {
    Buffer b(1000);
    // grow(1) returns a pointer to the new byte; i * 7 wraps modulo 256 when cast to a byte.
    for (std::size_t i = 0; i < 1000; ++i) *b.grow(1) = static_cast<std::byte>(i * 7);
    b.reserve(std::size_t{9} << 20);  // past the size where blocks come from the operating system
    CHECK(aligned(b.data()));
    CHECK(b.capacity() >= (std::size_t{9} << 20));
    // Growing by 8 MiB fits within the 9 MiB already reserved, and each new byte is filled with
    // 0xAB.
    std::memset(b.grow(std::size_t{8} << 20), 0xAB, std::size_t{8} << 20);
    Buffer moved(std::move(b));
    // The moved-from buffer gives up its block and reports a null data pointer.
    CHECK(b.data() == nullptr);
    CHECK(moved.size() == 1000 + (std::size_t{8} << 20));
    // 999 * 7 = 6993, which is 81 modulo 256; the first 1000 bytes survived the reserve and the
    // move.
    CHECK(moved.as<std::uint8_t>()[999] == static_cast<std::uint8_t>(999 * 7));
    CHECK(moved.as<std::uint8_t>()[moved.size() - 1] == 0xAB);
    // Reserving 20 MiB moves the contents into a larger block, which must also be aligned and keep
    // earlier bytes, such as 7 * 7 = 49 at index 7.
    moved.reserve(std::size_t{20} << 20);
    CHECK(aligned(moved.data()));
    CHECK(moved.as<std::uint8_t>()[7] == 49);
    Buffer small(64);
    small = std::move(moved);  // the small block is freed, the large one taken over
    CHECK(small.size() == 1000 + (std::size_t{8} << 20));
}
