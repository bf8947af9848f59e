"""The type stub lists exactly the methods of Faker, with the same parameters and defaults."""

import ast
import inspect
from pathlib import Path

import vantrel
from vantrel import Faker

STUB = Path(__file__).resolve().parent.parent / "python" / "vantrel" / "_vantrel.pyi"


def stub_methods():
    tree = ast.parse(STUB.read_text())
    cls = next(n for n in tree.body if isinstance(n, ast.ClassDef) and n.name == "Faker")
    out = {}
    for fn in cls.body:
        if isinstance(fn, ast.FunctionDef) and not fn.name.startswith("__"):
            static = any(isinstance(d, ast.Name) and d.id == "staticmethod" for d in fn.decorator_list)
            args = fn.args.args if static else fn.args.args[1:]  # drop self
            defaults = [None] * (len(args) - len(fn.args.defaults)) + fn.args.defaults
            out[fn.name] = [
                (a.arg, inspect.Parameter.empty if d is None else ast.literal_eval(d)) for a, d in zip(args, defaults)
            ]
    return out


def runtime_methods():
    out = {}
    f = Faker()
    for name in dir(Faker):
        if name.startswith("_"):
            continue
        sig = inspect.signature(getattr(f, name))
        out[name] = [(p.name, p.default) for p in sig.parameters.values()]
    return out


def test_stub_matches_the_runtime_signatures():
    stub, runtime = stub_methods(), runtime_methods()
    assert sorted(set(runtime) - set(stub)) == [], "methods missing from the stub"
    assert sorted(set(stub) - set(runtime)) == [], "stub lists methods that do not exist"
    for name, params in runtime.items():
        assert stub[name] == params, name


def test_every_method_is_documented():
    for name in runtime_methods():
        doc = getattr(Faker, name).__doc__
        assert doc and doc.strip(), name


def test_package_ships_its_typing_marker():
    assert (Path(vantrel.__file__).parent / "py.typed").exists() or (STUB.parent / "py.typed").exists()


def test_stub_annotations_never_mean_the_float_method():
    # In the class body a bare `float` is the method of that name, which makes every annotation
    # using it accept anything; they must say builtins.float.
    tree = ast.parse(STUB.read_text())
    cls = next(n for n in tree.body if isinstance(n, ast.ClassDef) and n.name == "Faker")
    bare = []
    for fn in cls.body:
        if not isinstance(fn, ast.FunctionDef):
            continue
        annotations = [a.annotation for a in fn.args.args + fn.args.kwonlyargs if a.annotation] + [fn.returns]
        for ann in annotations:
            if ann is not None and any(isinstance(n, ast.Name) and n.id == "float" for n in ast.walk(ann)):
                bare.append(fn.name)
    assert bare == []
