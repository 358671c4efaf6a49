"""Seeds of fuzz_DefautDB: DEFAULT expressions of a CREATE TABLE as the
engine stand-in reads them (UTF-8 text): constants it keeps, and
expressions it refuses with their reason."""


def seeds():
    return {
        "date": b"20240501",
        "division": b"((((1))))/0",
        "fonction": b"CURRENT_DATE",
        "nul": b"NULL",
        "signes": b"-(1 + 2) * 4.5e1",
        "somme": b"1+2",
        "textes": b"'a''b' || 'c'",
    }
