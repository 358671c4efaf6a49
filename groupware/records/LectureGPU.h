// Bounds-checked reading of the groupware's serialised records: every value
// must lie inside the data, every text must be a stored text, every section
// must end inside its parent and be read up to its end. A reader that meets
// anything else throws CDonneesEndommageesGPU, which the record's reader
// turns into a refusal: nothing is read beyond the bytes given.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"

class CKVBuffer;

struct CDonneesEndommageesGPU {
    const wchar_t* pszRaison;
};

class CLectureGPU {
public:
    explicit CLectureGPU(CKVBuffer& cl) : m_cl(cl) {}

    // A 32-bit integer.
    int32_t nEntier();
    // A stored text (any of the buffer's text forms).
    CTString sTexte();
    CXYString<wchar_t> czTexte();
    // A begin mark: the section's end offset, which must lie within the
    // data and after the mark.
    size_t nDebutSection();
    // The end of a section: the reader must have stopped exactly there.
    void FinSection(size_t nFin);
    // Nothing may follow the record.
    void FinDonnees();
    [[noreturn]] void xEndommage(const wchar_t* pszRaison);

private:
    CKVBuffer& m_cl;
};
