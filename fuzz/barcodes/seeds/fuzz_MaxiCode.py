"""Seeds of fuzz_MaxiCode: the text as bytes (an optional "<MODEn>" prefix,
escapes between "<" and ">")."""


def seeds():
    return {
        "mode4": b"HELLO WORLD",
        "mode6_prefix": b"<mode6>ABC",
        "mode5": b"<MODE5>" + b"A" * 60,
        "escapes": b"A<<B>>C<GS>D<rs>E<FS>F<EOT>",
        "bad_escape": b"A<ABCD>B",
        "open_escape": b"A<GS",
        "mode2": b"<MODE2>152382802<GS>840<GS>001<GS>" + b"THE SECONDARY MESSAGE IS HERE",
        "mode2_header": b"<MODE2>[)><RS>01<GS>96123456789<GS>840<GS>001<GS>" + b"A" * 30,
        "mode3": b"<MODE3>b1050z<GS>056<GS>999<GS>" + b"A MODE THREE SYMBOL TEXT XXXXXX",
        "digits": b"ABCDEFGHI" + b"1234567890" * 8,
        "sets": bytes(range(0, 256))[:138],
        "accents": bytes([0xE9]) * 138,
    }
