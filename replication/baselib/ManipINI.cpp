/*
 * Parses INI text into sections of key and value entries and answers reads and in-memory changes
 * on them. bCharge obtains the text and passes it to bChargeTexte, which cuts it into lines and
 * builds one CSectionINI at a time. Calls that name a section go through _pclCherche, which
 * remembers its last hit in m_pclCourante, so even a read can change which of two sections with
 * the same name the next call reaches. CManipINI owns its sections and each section owns its
 * entries, so loading again invalidates the pointers handed out before.
 */
#include "replication/baselib/ManipINI.h"

#include <cwchar>
#include <cwctype>

#include "base/files/DiskFile.h"
#include "base/strings/kldstr.h"

namespace {

// Lets a null name be searched for like an empty one instead of reaching the comparison as null.
const wchar_t* pszOuVide(const wchar_t* psz) { return psz ? psz : L""; }

// The value read as the integer readers do: "XX" stands for a missing key
// (a stored "XX" too), anything else goes through wcstol in base 10, cut to
// its low 32 bits.
int nEntierDeValeur(const wchar_t* pszValeur, int nDefaut) {
    if (std::wcscmp(pszValeur, L"XX") == 0) return nDefaut;
    // Parsing stops at the first character that is not part of the number: "12abc" gives 12, and
    // text with no leading number, or an empty value, gives 0 and not nDefaut.
    const long n = std::wcstol(pszValeur, nullptr, 10);
    return static_cast<int>(static_cast<uint32_t>(static_cast<unsigned long>(n)));
}

// Trims with iswspace (key and value of a key line).
void TrimBlancs(const wchar_t*& pDebut, const wchar_t*& pFin) {
    while (pDebut < pFin && std::iswspace(static_cast<wint_t>(*pDebut))) ++pDebut;
    while (pFin > pDebut && std::iswspace(static_cast<wint_t>(pFin[-1]))) --pFin;
}

}  // namespace

// ---------------------------------------------------------------------------
// CSectionINI

CSectionINI::CSectionINI(const wchar_t* pszNom) : m_sNom(pszNom), m_tabElem(64, 30) {}

CSectionINI::~CSectionINI() {
    for (int i = 0; i < m_tabElem.nGetNbElement(); ++i) delete *m_tabElem.pGet(i);
}

const _stINIElem* CSectionINI::pstGetElem(int nIndice) const {
    _stINIElem* const* pp = m_tabElem.pGet(nIndice);
    return pp ? *pp : nullptr;
}

_stINIElem* CSectionINI::_pstCherche(const wchar_t* pszCle) const {
    // Linear search ignoring case. AjouteCle and ModifieCle both look here before appending, which
    // keeps keys unique within a section.
    const wchar_t* psz = pszOuVide(pszCle);
    for (int i = 0; i < m_tabElem.nGetNbElement(); ++i) {
        _stINIElem* p = *m_tabElem.pGet(i);
        if (p->sCle.bEstEgalI(psz)) return p;
    }
    return nullptr;
}

void CSectionINI::AjouteCle(const wchar_t* pszCle, const wchar_t* pszValeur) {
    // This test makes the first occurrence win during loading: "Port=1" followed by "PORT=2" keeps
    // 1.
    if (_pstCherche(pszCle)) return;
    auto* p = new _stINIElem{CTString(pszCle), CTString(pszValeur)};
    // The entry has no owner until the table holds it, so a failed append must free it here.
    try {
        m_tabElem.xAjoute(p);
    } catch (...) {
        delete p;
        throw;
    }
}

void CSectionINI::ModifieCle(const wchar_t* pszCle, const wchar_t* pszValeur) {
    if (_stINIElem* p = _pstCherche(pszCle)) {
        p->sValeur.Set(pszValeur);
        return;
    }
    AjouteCle(pszCle, pszValeur);
}

bool CSectionINI::bCleExiste(const wchar_t* pszCle) const { return _pstCherche(pszCle) != nullptr; }

// The result points into the entry itself: do not keep it across a change of that key or the
// destruction of the section.
const wchar_t* CSectionINI::pszLitValeur(const wchar_t* pszCle, const wchar_t* pszDefaut) const {
    const _stINIElem* p = _pstCherche(pszCle);
    return p ? p->sValeur.pszGet() : pszDefaut;
}

int CSectionINI::nLitValeur(const wchar_t* pszCle, int nDefaut) const {
    // Passing "XX" as the default brings a missing key and a stored "XX" to the same test in
    // nEntierDeValeur.
    return nEntierDeValeur(pszLitValeur(pszCle, L"XX"), nDefaut);
}

int CSectionINI::bLitValeur(const wchar_t* pszCle, int nDefaut) const { return nLitValeur(pszCle, nDefaut); }

// ---------------------------------------------------------------------------
// CManipINI

CManipINI::CManipINI(const wchar_t* pszChemin) : m_sChemin(pszChemin), m_tabSection(1, 30) {}

CManipINI::~CManipINI() { _VideSections(); }

void CManipINI::_VideSections() {
    for (int i = 0; i < m_tabSection.nGetNbElement(); ++i) delete *m_tabSection.pGet(i);
    m_tabSection.SupprimeToutEtLibere();
    // The current section was one of those just deleted; left set, the next _pclCherche would read
    // freed memory.
    m_pclCourante = nullptr;
}

CSectionINI* CManipINI::pclGetSection(int nIndice) const {
    CSectionINI* const* pp = m_tabSection.pGet(nIndice);
    return pp ? *pp : nullptr;
}

bool CManipINI::bCharge() {
    // Emptied before the file is examined, so every early return below leaves an empty document.
    _VideSections();
    const wchar_t* pszChemin = m_sChemin.pszGet();
    if (!CDiskFile::bExist(pszChemin, nullptr)) return true;
    // Something that is not a file (a directory) has no text to load; the
    // text loader is not handed it (a directory's size is meaningless).
    if (!CDiskFile::bIsAFile(pszChemin, nullptr)) return false;
    CXYString<wchar_t> sTexte;
    if (!CDiskFile::bChargeTexteBOM(sTexte, pszChemin, 1252, nullptr)) return false;
    return bChargeTexte(sTexte.pszGet(), sTexte.nGetLength());
}

// The text needs no terminating zero: scanning is bounded by nLongueur throughout.
bool CManipINI::bChargeTexte(const wchar_t* pszTexte, long nLongueur) {
    _VideSections();
    if (!pszTexte || nLongueur <= 0) return true;
    // The section being read joins the list when the next one opens (or at
    // the end); it is owned here until then.
    CSectionINI* pclOuverte = nullptr;
    // Moves the section being read into the table, which then owns it. Whether the append works or
    // throws, pclOuverte ends up null, so the outer handler cannot delete the same section twice.
    auto Range = [&]() {
        if (!pclOuverte) return;
        try {
            m_tabSection.xAjoute(pclOuverte);
        } catch (...) {
            delete pclOuverte;
            pclOuverte = nullptr;
            throw;
        }
        pclOuverte = nullptr;
    };
    try {
        const wchar_t* p = pszTexte;
        const wchar_t* const pFinTexte = pszTexte + nLongueur;
        while (p < pFinTexte) {
            // One line: up to CR LF, a lone LF or a lone CR.
            const wchar_t* pFin = p;
            while (pFin < pFinTexte && *pFin != L'\r' && *pFin != L'\n') ++pFin;
            const wchar_t* pSuivant = pFin;
            if (pSuivant < pFinTexte) {
                // CR LF counts as one line end; the bound is tested first because a CR may be the
                // last character of the text.
                if (*pSuivant == L'\r' && pSuivant + 1 < pFinTexte && pSuivant[1] == L'\n') pSuivant += 2;
                else ++pSuivant;
            }
            // Spaces (U+0020 only) off both ends.
            const wchar_t* pDebut = p;
            while (pDebut < pFin && *pDebut == L' ') ++pDebut;
            while (pFin > pDebut && pFin[-1] == L' ') --pFin;
            // Advanced before the tests below, since each of them may continue; otherwise a
            // skipped line would be read forever.
            p = pSuivant;
            const long n = pFin - pDebut;
            if (n == 0) continue;
            if (pDebut[0] == L';' || (n >= 2 && pDebut[0] == L'/' && pDebut[1] == L'/')) continue;
            if (pDebut[0] == L'[') {
                Range();
                const wchar_t* pNom = pDebut + 1;
                const wchar_t* pNomFin = pFin;
                // The closing bracket is optional: "[A]" and "[A" both give "A", while "[ A ]"
                // keeps its inner spaces.
                if (pNomFin > pNom && pNomFin[-1] == L']') --pNomFin;
                CTString sNom(pNom, static_cast<long>(pNomFin - pNom));
                pclOuverte = new CSectionINI(sNom.pszGet());
                continue;
            }
            if (!pclOuverte) continue;
            const wchar_t* pEgal = pDebut;
            while (pEgal < pFin && *pEgal != L'=') ++pEgal;
            // Splitting at the first "=" lets values contain the sign: "a = b=c" gives key "a" and
            // value "b=c".
            if (pEgal == pFin) continue;
            const wchar_t *pCle = pDebut, *pCleFin = pEgal;
            const wchar_t *pVal = pEgal + 1, *pValFin = pFin;
            TrimBlancs(pCle, pCleFin);
            TrimBlancs(pVal, pValFin);
            CTString sCle(pCle, static_cast<long>(pCleFin - pCle));
            CTString sValeur(pVal, static_cast<long>(pValFin - pVal));
            pclOuverte->AjouteCle(sCle.pszGet(), sValeur.pszGet());
        }
        // No further header follows the last section, so it has to be stored here.
        Range();
    } catch (...) {
        // Frees a section not yet in the table, then drops the stored ones, so a failed load
        // leaves no half-read document.
        delete pclOuverte;
        _VideSections();
        throw;
    }
    return true;
}

// The current section is tried before bDepuisFin matters. With two sections named "A" and none
// current, a read selects the first; a following ModifieCle on "A" then changes that same first
// one, although writers search from the end.
CSectionINI* CManipINI::_pclCherche(const wchar_t* pszNom, bool bDepuisFin) {
    const wchar_t* psz = pszOuVide(pszNom);
    if (m_pclCourante) {
        CTString sCourant(m_pclCourante->pszGetNom());
        if (sCourant.bEstEgalI(psz)) return m_pclCourante;
    }
    const int n = m_tabSection.nGetNbElement();
    for (int k = 0; k < n; ++k) {
        // With n = 3, the backward search visits indexes 2, 1, 0.
        CSectionINI* p = *m_tabSection.pGet(bDepuisFin ? n - 1 - k : k);
        CTString sNom(p->pszGetNom());
        if (sNom.bEstEgalI(psz)) {
            m_pclCourante = p;
            return p;
        }
    }
    return nullptr;
}

// A missing section and a missing key give the same answer, pszDefaut, returned as the caller's
// own pointer.
const wchar_t* CManipINI::pszLitValeur(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut) {
    CSectionINI* p = _pclCherche(pszSection, false);
    return p ? p->pszLitValeur(pszCle, pszDefaut) : pszDefaut;
}

int CManipINI::nLitValeur(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut) {
    return nEntierDeValeur(pszLitValeur(pszSection, pszCle, L"XX"), nDefaut);
}

int CManipINI::bLitValeur(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut) {
    return nLitValeur(pszSection, pszCle, nDefaut);
}

void CManipINI::AjouteSection(const wchar_t* pszNom) {
    if (_pclCherche(pszNom, true)) return;
    auto* p = new CSectionINI(pszOuVide(pszNom));
    try {
        m_tabSection.xAjoute(p);
    } catch (...) {
        delete p;
        throw;
    }
    // Set only once the table holds the section, so a failed append leaves the previous current
    // section in place.
    m_pclCourante = p;
}

void CManipINI::AjouteCle(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur) {
    // A missing section is not created and nothing reports it: call AjouteSection first when the
    // key must be stored.
    if (CSectionINI* p = _pclCherche(pszSection, true)) p->AjouteCle(pszCle, pszValeur);
}

void CManipINI::ModifieCle(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur) {
    if (CSectionINI* p = _pclCherche(pszSection, true)) p->ModifieCle(pszCle, pszValeur);
}

bool CManipINI::bCleExiste(const wchar_t* pszSection, const wchar_t* pszCle) {
    // Searches from the end like the writers, and the section found becomes current for later
    // reads too.
    CSectionINI* p = _pclCherche(pszSection, true);
    return p && p->bCleExiste(pszCle);
}
