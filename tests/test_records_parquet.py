"""Parquet files of generated records, read back by pyarrow's Parquet reader and by DuckDB."""

import io

import duckdb
import pyarrow as pa
import pyarrow.parquet as pq
import pytest

from conftest import seeded

SCHEMA = {
    "id": "uuid",
    "name": "name",
    "age": ("int", 18, 90),
    "score": ("float", 0, 100),
    "active": "boolean",
    "joined": "date",
    "spot": ("nullable", "coordinate", 0.3),
    "nick": ("nullable", "first_name", 0.5),
    "mail": ("derive", "email", ["nick"]),
}


def parquet_file(data):
    assert isinstance(data, bytes)
    assert data[:4] == b"PAR1" and data[-4:] == b"PAR1"
    return pq.ParquetFile(io.BytesIO(data))


def test_file_holds_the_batch_of_records_arrow():
    data = seeded(6).records_parquet(500, SCHEMA)
    batch = seeded(6).records_arrow(500, SCHEMA)
    table = parquet_file(data).read()
    assert table.schema.names == sorted(SCHEMA)
    assert table.schema == batch.schema
    assert table.to_pylist() == batch.to_pylist()


def test_writer_settings_and_metadata():
    pf = parquet_file(seeded(1).records_parquet(300, SCHEMA))
    meta = pf.metadata
    assert set(meta.metadata) == {b"ARROW:schema"}
    assert meta.num_row_groups == 1
    rg = meta.row_group(0)
    assert rg.num_rows == 300
    for i in range(rg.num_columns):
        assert rg.column(i).compression == "UNCOMPRESSED"


@pytest.mark.parametrize("n, groups", [(1_048_576, [1_048_576]), (2_000_000, [1_048_576, 951_424])])
def test_row_groups_hold_at_most_a_mebirow(n, groups):
    meta = parquet_file(seeded(2).records_parquet(n, {"b": "boolean"})).metadata
    assert [meta.row_group(i).num_rows for i in range(meta.num_row_groups)] == groups


def test_zero_rows_give_a_valid_file_with_the_columns():
    pf = parquet_file(seeded(3).records_parquet(0, SCHEMA))
    assert pf.metadata.num_rows == 0
    assert pf.schema_arrow.names == sorted(SCHEMA)
    assert pf.schema_arrow.field("spot").type == pa.struct([
        pa.field("lat", pa.float64(), nullable=False),
        pa.field("lng", pa.float64(), nullable=False),
    ])


def test_duckdb_reads_the_same_values(tmp_path):
    path = tmp_path / "people.parquet"
    path.write_bytes(seeded(4).records_parquet(1000, SCHEMA))
    batch = seeded(4).records_arrow(1000, SCHEMA)
    con = duckdb.connect()
    rows = con.execute(f"SELECT id, age, score, active, nick, mail FROM '{path}'").fetchall()
    cols = [batch.column(c).to_pylist() for c in ("id", "age", "score", "active", "nick", "mail")]
    assert rows == list(zip(*cols))
    assert con.execute(f"SELECT count(*) FROM '{path}' WHERE spot IS NULL").fetchone()[0] == batch.column("spot").null_count


@pytest.mark.parametrize(
    "n, schema, message",
    [
        (3, {}, r"^Schema error: Failed to create RecordBatch: "),
        (10_000_001, {"a": "int"}, r"^batch size 10000001 exceeds maximum allowed size of 10000000$"),
        (1, {"a": ("int", 9, 1)}, r"^Schema error: Field 'a': Invalid int range: 9 > 1$"),
    ],
)
def test_errors(n, schema, message):
    with pytest.raises(ValueError, match=message):
        seeded(1).records_parquet(n, schema)
