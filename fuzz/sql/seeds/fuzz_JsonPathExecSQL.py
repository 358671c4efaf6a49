"""Seeds of fuzz_JsonPathExecSQL: a JSON path text on the first line, the
JSON document after it; accessors, filters, predicates, arithmetic, item
methods, constructors and variables, in lax and strict mode."""

DOC = b'{"a":[1,2,{"b":3}],"s":"abc","n":null,"t":true,"r":-2.5,"o":{"x":1,"y":[1,"z"]}}'


def seeds():
    paths = {
        "filter": b"lax $.a[*] ? (@ > 1)",
        "strict_member": b"strict $.b",
        "subscripts": b"$.a[0, 1 to last, last - 1]",
        "wildcards": b"strict $.o.*[*]",
        "logic": b"$.a[*] ? (@ > 1 && @ < 3 || !(@ == 1))",
        "unknown": b"$ ? ((@.s == 1) is unknown)",
        "exists": b"strict $ ? (exists (@.o.y[5]))",
        "like_regex": b'$.o.y[*] ? (@ like_regex "^z.*" flag "i")',
        "starts_with": b'$.* ? (@ starts with "ab")',
        "arithmetic": b"($.a[0] + $.r * 2) / -$.o.x % 3",
        "division_by_zero": b"$.a[0] / 0",
        "methods": b"$.r.abs().floor().ceiling().double().type()",
        "size": b"strict $.a.size()",
        "datetime": b'"2020-01-02 10:11:12".datetime().type()',
        "datetime_template": b'"2021".datetime("yyyy")',
        "keyvalue": b"$.o.keyvalue().id",
        "variables": b"$.a[*] ? (@ == $x || $y.a[*] == @)",
        "sequence": b"($.a[0], $.s, $.o).type()",
        "constructors": b'{k: [$.a[*], 4], m: $.s}.k[last]',
        "predicate_value": b"$.a[0] > $.r",
        "deep": b"$" + b"[*]" * 300,
    }
    return {name: path + b"\n" + DOC for name, path in paths.items()}
