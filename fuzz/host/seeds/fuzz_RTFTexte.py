"""Seeds of fuzz_RTFTexte: RTF texts as bytes (read as Latin-1 by the
harness): tables of fonts, colours and styles, document information,
metafile pictures, 8-bit and Unicode escapes with their fallbacks (\\uc),
optional destinations, binary data, unbalanced groups and a plain text."""


def seeds():
    return {
        "simple": rb"{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 Bonjour \b le\b0  monde\par Caf\'e9}",
        "tables": rb"{\rtf1{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}}{\info{\title T}}\cf1 x\par}",
        "image": rb"{\rtf1 avant{\pict\wmetafile8\picw10\pich10 0102030405}apres}",
        "unicode": rb"{\rtf1\uc2 a\u-3913??b\uc0\u233 c\u8364?d}",
        "etoile": rb"{\rtf1 a{\*\generator Essai;}b{\*\unknown zz}c\~d\_e\tab f\line g}",
        "binaire": rb"{\rtf1 a\bin5 {}}{}b}",
        "desequilibre": rb"{\rtf1 {{{a}\par}}}}}{\'",
        "texte": b"pas du RTF",
    }
