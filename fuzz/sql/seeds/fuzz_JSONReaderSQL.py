"""Seeds of fuzz_JSONReaderSQL: JSON texts (UTF-8 bytes) of every value kind,
escapes, numbers at the reader's limits, lax UTF-8 forms and a few texts it
refuses."""


def seeds():
    return {
        "object": b'{"a":[1,2.5e3,-0,true,false,null],"b":{"c":"\\u00e9\\ud83d\\ude00"}}',
        "array": b'  [ "x" , 1e308 ]  ',
        "string": b'"caf\xc3\xa9\\n\\t\\/"',
        "trailing_comma": b"[1,2,]",
        "big_number": b"123456789012345678901234567890.5E-3",
        "too_large": b"1e309",
        "lone_low": b'"\\udc00"',
        "lone_high": b'"\\ud800"',
        "six_bytes": b'"\xfc\x84\x80\x80\x80\x80"',
        "deep_199": b"[" * 199 + b"]" * 199,
        "deep_200": b"{\"a\":" * 199 + b"{}" + b"}" * 199,
        "lines": b'{\n  "a" :\n  [1,\n x]\n}',
    }
