"""Seeds of fuzz_XPath: XPath expressions, evaluated on the target's fixed document."""


def seeds():
    cas = {
        "nodes": "//a",
        "attributes": "//@*",
        "mixed": "/r/a/node() | //@n",
        "count": "count(//a) + sum(//@n)",
        "string": "concat(string(//b), '-', name(/*))",
        "boolean": "//a[@n > 2] and not(//zz)",
        "equal": "equal(//p:c, 'TE', 3)",
        "compare": "compare('a', 'c', 0)",
        "start": "start(name(/*), 'R')",
        "minmax": "min(//a/@n) + max(//b)",
        "arity": "equal('a')",
        "prefix": "//q:x",
        "syntax": "//a[",
        "predicates": "(//*)[position() mod 2 = 1][last()]",
        "axes": "//b/ancestor-or-self::*/preceding-sibling::node()",
        "root": "/",
    }
    return {name: text.encode("utf-8") for name, text in cas.items()}
