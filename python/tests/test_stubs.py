"""The type stubs name every public name with the parameters it really takes."""

import ast
import inspect
import pathlib

import tickmark


def stub_tree():
    return ast.parse((pathlib.Path(tickmark.__file__).parent / "__init__.pyi").read_text())


def test_stubs_cover_the_public_names_and_their_parameters():
    defined = {}
    for node in stub_tree().body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            defined[node.name] = node
        elif isinstance(node, ast.AnnAssign):
            defined[node.target.id] = node
    assert sorted(set(tickmark.__all__) - set(defined)) == []
    for name, node in defined.items():
        if not isinstance(node, ast.FunctionDef) or name.startswith("_"):
            continue
        stub = [a.arg for a in node.args.args + node.args.kwonlyargs]
        real = [p.name for p in inspect.signature(getattr(tickmark, name)).parameters.values()
                if p.kind not in (p.VAR_KEYWORD, p.VAR_POSITIONAL)]
        assert [a for a in stub if a in real] == real, name
