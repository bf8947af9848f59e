"""Schemas shared by the benches."""

# Eight fields of the common types: uuid, name, email, int, city, date, float, boolean.
S8 = {
    "id": "uuid",
    "name": "name",
    "email": "email",
    "age": ("int", 18, 90),
    "city": "city",
    "joined": "date",
    "score": ("float", 0, 100),
    "active": "boolean",
}
