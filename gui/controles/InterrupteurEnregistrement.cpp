// The check box's language values, captions from one text, persistent
// value and its record.
#include <algorithm>
#include <string>
#include <vector>

#include "base/abi/INiveauPile.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/Option.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// A CTString may hold no buffer, and building a std::wstring from a null pointer is undefined, so
// that case becomes an empty string here.
std::wstring sTexte(const CAny& clValeur) {
    const CTString s = COption::s_sTexte(clValeur);
    return s.pszGet() ? s.pszGet() : L"";
}

// Empty pieces are kept, so a piece's position is the option's index: "a;;b" gives "a", "" and
// "b". The result holds at least one piece, since an empty text gives one empty piece, and a
// trailing separator adds an empty one at the end.
std::vector<std::wstring> Decoupe(const std::wstring& s, wchar_t cSep) {
    std::vector<std::wstring> v;
    size_t nDebut = 0;
    for (;;) {
        const size_t n = s.find(cSep, nDebut);
        v.push_back(s.substr(nDebut, n == std::wstring::npos ? std::wstring::npos : n - nDebut));
        if (n == std::wstring::npos) return v;
        nDebut = n + 1;
    }
}

// The fewest bytes an option record takes: a stored string and a version word.
constexpr size_t nOCTETS_MIN_OPTION = 1 + 4;

}  // namespace

int32_t OBJ_hResCreateInstanceInterrupteur(void** ppObjet) { return CInterrupteur::hResCreateInstance(ppObjet); }

// ---------------------------------------------------------------------------
// Values

bool CInterrupteur::_bValeurEstChaineAvecRC() { return nGetNbOption() > 1 && bDansZROuColonne(); }

// Three options give "0;0;0", the same semicolon form that SetValeurLangage cuts up; without
// options the text is empty.
CTString CInterrupteur::GetValeurDefautMultiDansChaine() const {
    std::wstring s;
    for (int i = 0; i < nGetNbOption(); ++i) s += i ? L";0" : L"0";
    return CTString(s.c_str());
}

// The value has three shapes: false without options, a semicolon-joined text when
// _bValeurEstChaineAvecRC holds, otherwise the first option's own value. SetValeurLangage chooses
// by the same tests, so both must change together.
void CInterrupteur::GetValeurLangage(CAny* pclResultat) {
    if (nGetNbOption() == 0) {
        SetCAnyBooleen(pclResultat, false);
    } else if (_bValeurEstChaineAvecRC()) {
        std::wstring s;
        for (int i = 0; i < nGetNbOption(); ++i) {
            CAny cl;
            m_tabOptions[i]->GetValeurLangage(&cl);
            if (i) s += L';';
            // A null option leaves an empty piece instead of being dropped, which keeps the later
            // ones in place: with the second of three options null the text reads "v0;;v2".
            s += cl.bIsNull() ? L"" : sTexte(cl);
        }
        SetCAnyTexte(pclResultat, s.c_str());
    } else {
        m_tabOptions[0]->GetValeurLangage(pclResultat);
    }
}

// Reverse of GetValeurLangage. In the text shape each option takes the piece at its index and
// surplus pieces are ignored; in the other shape the first option alone receives the value, even
// if there are several.
void CInterrupteur::SetValeurLangage(const CAny& clValeur) {
    if (nGetNbOption() == 0) return;
    if (_bValeurEstChaineAvecRC()) {
        const std::vector<std::wstring> v = Decoupe(sTexte(clValeur), L';');
        for (int i = 0; i < nGetNbOption(); ++i) {
            CAny cl;
            // A text with too few pieces still reaches the remaining options as empty text: "1;0"
            // on three options hands "" to the third.
            SetCAnyTexte(&cl, i < static_cast<int>(v.size()) ? v[i].c_str() : L"");
            m_tabOptions[i]->xSet_PropValeur(cl, nullptr);
        }
    } else {
        m_tabOptions[0]->xSet_PropValeur(clValeur, nullptr);
    }
    Invalidate(nullptr, 0);
}

void CInterrupteur::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    CAny cl;
    GetValeurLangage(&cl);
    piNiveau->vEmpileAny(cl);
}

void CInterrupteur::xSet_PropValeur(const CAny& clValeur, const STProp*) { SetValeurLangage(clValeur); }

// An undetermined first option reads as false here, as does a control without options.
bool CInterrupteur::bGetValeur() const { return nGetNbOption() > 0 && m_tabOptions[0]->eGetValeur() == COption::COCHE; }

void CInterrupteur::SetValeur(int n) { SetValeurOption(0, n); }

// The cycle is 0, 1, -1, then 0 again, where -1 is the third state. A value outside the cycle also
// leads to -1.
int CInterrupteur::snGetValeurOption3EtatApresClic(int n) {
    switch (n) {
        case 0: return 1;
        case 1: return -1;
        case -1: return 0;
        default: return -1;
    }
}

// The flag is passed to the options as a language boolean through their own property. An option
// may refuse it by throwing a CXError, which xDeserialiseInterrupteur catches around its call.
void CInterrupteur::SetTroisEtat(bool b) {
    m_bTroisEtat = b;
    CAny cl;
    SetCAnyBooleen(&cl, b);
    for (COption* p : m_tabOptions) p->xSet_PropTroisEtat(cl, nullptr);
}

void CInterrupteur::xSet_PropTroisEtat(const CAny& clValeur, const STProp*) {
    int nOk = 0;
    const bool b = bGetBOOLFromCAnyRC(clValeur, &nOk);
    if (nOk) SetTroisEtat(b);
}

void CInterrupteur::xGet_PropTroisEtat(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bTroisEtat != 0);
}

// Options are set to 0 in order until one throws a CXError. The base class's reset runs in either
// case, and the answer is true whatever it returns.
bool CInterrupteur::vbResetValue(int nCause) {
    CAny cl;
    SetCAnyEntier(&cl, 0);
    try {
        for (COption* p : m_tabOptions) p->xSet_PropValeur(cl, nullptr);
    } catch (const CXError&) {
        // An option that refuses stops the reset quietly.
    }
    CChamp::vbResetValue(nCause);
    return true;
}

// Writes one character per option, separated by commas: checked, unchecked and undetermined give
// "x, ,?". SetTextePersistant reads the same three characters, so a text stored by an earlier run
// depends on them.
void CInterrupteur::GetTextePersistant(CTString* ps) const {
    std::wstring s;
    for (int i = 0; i < nGetNbOption(); ++i) {
        const int e = m_tabOptions[i]->eGetValeur();
        if (i) s += L',';
        s += e == COption::COCHE ? L'x' : e == COption::INDETERMINE ? L'?' : L' ';
    }
    ps->Set(s.c_str());
}

// Restores as many options as both the text and the control have. Just the first character of a
// piece counts, and an option whose piece is empty or holds another character keeps its state.
void CInterrupteur::SetTextePersistant(const wchar_t* psz) {
    const std::vector<std::wstring> v = Decoupe(psz ? psz : L"", L',');
    for (int i = 0; i < nGetNbOption() && i < static_cast<int>(v.size()); ++i) {
        const wchar_t c = v[i].empty() ? 0 : v[i][0];
        if (c == L'x')
            SetCheck(i, COption::COCHE);
        else if (c == L'?')
            SetCheck(i, COption::INDETERMINE);
        else if (c == L' ')
            SetCheck(i, COption::DECOCHE);
    }
}

// A single option is kept in the base class's form; any other count uses the comma text.
// _vSetValeurPourPersistance makes the same choice, so a value must be read back with the test
// under which it was written.
void CInterrupteur::_vGetValeurPourPersistance(CAny* pclValeur) {
    if (nGetNbOption() == 1) {
        CChamp::_vGetValeurPourPersistance(pclValeur);
        return;
    }
    CTString s;
    GetTextePersistant(&s);
    SetCAnyTexte(pclValeur, s.pszGet());
}

void CInterrupteur::_vSetValeurPourPersistance(const CAny& clValeur) {
    if (nGetNbOption() == 1)
        CChamp::_vSetValeurPourPersistance(clValeur);
    else
        SetTextePersistant(sTexte(clValeur).c_str());
    // Restoring counts as a change by the user, in both forms.
    _onModifByUser();
}

// ---------------------------------------------------------------------------
// Captions

void CInterrupteur::SetLibelleOption(const wchar_t* psz) {
    // Captions are separated by tabs and an empty piece leaves its option's caption alone:
    // "A\t\tC" changes the first and third options and keeps the second.
    const std::vector<std::wstring> v = Decoupe(psz ? psz : L"", L'\t');
    for (int i = 0; i < nGetNbOption() && i < static_cast<int>(v.size()); ++i)
        if (!v[i].empty()) m_tabOptions[i]->SetLibelle(v[i].c_str());
    Invalidate(nullptr, 0);
}

// One text carries the options' captions, then the control's own: "A\tB\nTitle" names two options
// and sets the caption to "Title". Without a separator the whole text goes to the options.
void CInterrupteur::SetTabLibelle(const wchar_t* psz) {
    const std::wstring s = psz ? psz : L"";
    size_t n = s.find(L'\n');
    // Character 4 serves as the separator when the text has no line feed at all; a line feed wins
    // even if a character 4 comes before it.
    if (n == std::wstring::npos) n = s.find(wchar_t{4});
    if (n == std::wstring::npos) {
        SetLibelleOption(s.c_str());
        return;
    }
    SetLibelleOption(s.substr(0, n).c_str());
    // The cut is made at the first separator, so later ones stay inside the control's caption.
    SetLibelle(s.substr(n + 1).c_str());
}

// A text with none of the separator characters changes the control's caption and leaves the
// options' captions as they are; this differs from calling SetTabLibelle directly, which would
// give it to the first option.
void CInterrupteur::xSet_PropLibelle(const CAny& clValeur, const STProp*) {
    const std::wstring s = sTexte(clValeur);
    if (s.find_first_of(L"\r\n\t\x04") != std::wstring::npos)
        SetTabLibelle(s.c_str());
    else
        SetLibelle(s.c_str());
    Invalidate(nullptr, 0);
}

void CInterrupteur::xSet_PropNombreColonne(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAny(clValeur);
    if (n < 1 || n >= nGetNbOption()) return;
    m_nNbColonne = n;
    Invalidate(nullptr, 0);
}

void CInterrupteur::xGet_PropNombreColonne(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, bModeEdition() ? nGetNbColonne() : nGetSafeNbColonne());
}

namespace {

// A boolean setting from a language value; unchanged when it does not convert.
void SetBooleen(int32_t& n, const CAny& clValeur) {
    int nOk = 0;
    const bool b = bGetBOOLFromCAnyRC(clValeur, &nOk);
    if (nOk) n = b;
}

}  // namespace

void CInterrupteur::xSet_PropCompacteOption(const CAny& clValeur, const STProp*) { SetBooleen(m_bCompacte, clValeur); }
void CInterrupteur::xGet_PropCompacteOption(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bCompacte != 0);
}
void CInterrupteur::xSet_PropVideSiZero(const CAny& clValeur, const STProp*) {
    SetBooleen(m_bInvisibleSiZero, clValeur);
}
void CInterrupteur::xGet_PropVideSiZero(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bInvisibleSiZero != 0);
}
void CInterrupteur::xSet_PropImage(const CAny& clValeur, const STProp*) {
    m_sImageCoche.Set(sTexte(clValeur).c_str());
    Invalidate(nullptr, 0);
}
void CInterrupteur::xGet_PropImage(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sImageCoche.pszGet() ? m_sImageCoche.pszGet() : L"");
}

bool CInterrupteur::bModifieBulleOption(int i, const wchar_t* psz) {
    if (!bOptionValide(i)) return false;
    m_tabOptions[i]->SetBulle(psz);
    return true;
}

// Null means an invalid index, while a valid option without a tooltip gives an empty string, so a
// caller can tell the two apart.
const wchar_t* CInterrupteur::pszGetBulleOption(int i) const {
    if (!bOptionValide(i)) return nullptr;
    const wchar_t* psz = m_tabOptions[i]->sGetBulle().pszGet();
    return psz ? psz : L"";
}

void CInterrupteur::SetNumHelpOption(int i, int n) {
    if (bOptionValide(i)) m_tabOptions[i]->SetNumHelp(n);
}

int CInterrupteur::nGetNumHelpOption(int i) const { return bOptionValide(i) ? m_tabOptions[i]->nGetNumHelp() : 0; }

// The language counts options from 1: index 1 gives m_tabOptions[0], and with three options 0 or 4
// gives null. The error is filled in when the caller passed one, with the index asked for and the
// number of options.
CObjetAPCode* CInterrupteur::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    if (nIndice >= 1 && nIndice <= nGetNbOption()) return m_tabOptions[nIndice - 1];
    if (pclErreur)
        pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_NUM_OPTION_INVALIDE, nIndice, pszGetName(),
                                nGetNbOption());
    return nullptr;
}

// ---------------------------------------------------------------------------
// Record

void CInterrupteur::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    // The base class's part comes first in the record, and _vDeserialize reads in the same order.
    // Mode 1 writes the control without its options.
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialiseInterrupteur(clBuffer, clOptions.nMode == 1);
}

void CInterrupteur::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    xDeserialiseInterrupteur(clBuffer);
}

// Writes the newest layout whatever version was loaded. The reader finds fields by order and
// version alone, so a new field belongs at the end, with a higher version and a matching test in
// xDeserialiseInterrupteur.
void CInterrupteur::SerialiseInterrupteur(CKVBuffer& b, bool bSansOption) const {
    // The count written is the count of option records that follow; leaving the options out
    // therefore means writing 0, not the real number.
    const int32_t nOptions = bSansOption ? 0 : nGetNbOption();
    b << nVERSION_ECRITE << int32_t{nGetNbColonne()} << nOptions;
    for (int i = 0; i < nOptions; ++i) m_tabOptions[i]->SerialiseOption(b);
    // The three-state flag is stored inverted: 0 for three states, 1 for two. The reader tests for
    // 0 in the same way.
    b << m_sImageCoche << int32_t{m_bTroisEtat ? 0 : 1} << m_bRepartitUneLigne;
    // The size is not known yet, so its place is remembered and a zero word is written there, to
    // be filled in once the rest is out.
    const size_t nTaille = b.nGetOffset();
    b << uint32_t{0} << m_bColonnesProportionnelles << m_bMultiligne << m_bRTF << m_nNbEtapeAnimY << m_bLookVista
      << m_bValeurRenvoyee << m_nNbEtatImage << m_bHauteurAuto << m_bHauteurAjustee << m_bNatif << m_bCompacte;
    clGetFaaDesactive().SerializeAll(b);
    b << m_bInvisibleSiZero;
    const size_t nFin = b.nGetOffset();
    b.Seek(static_cast<long>(nTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    // The size counts its own four bytes, because it is measured from the start of the size word:
    // a word at offset 40 and an end at 100 give 60.
    b << static_cast<uint32_t>(nFin - nTaille);
    // Without the return to the end, whatever is written next would overwrite the fields after the
    // size word.
    b.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// Reads what SerialiseInterrupteur writes, and older layouts by their version. On the failures
// handled here the buffer is moved to its end before the exception leaves.
void CInterrupteur::xDeserialiseInterrupteur(CKVBuffer& b) {
    const size_t nDebut = b.nGetOffset();
    auto Fin = [&]() { b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN); };
    auto Court = [&]() {
        // The bytes read must be counted before Fin moves the offset, or the error would report
        // the distance to the end of the buffer.
        const size_t nLu = b.nGetOffset() - nDebut;
        Fin();
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), 0u);
    };
    // Four bytes are copied whatever the argument's type, so it must be a four-byte variable. A
    // failed read does not return, since Court throws.
    auto Lit4 = [&](auto& n) {
        if (!b.Get(&n, 4)) Court();
    };
    uint32_t nVersion = 0;
    try {
        nVersion = xdwGetCheckVersion(b, nVERSION_MIN, nVERSION_MAX);
    } catch (...) {
        Fin();
        throw;
    }
    int32_t nColonnes = 0, nOptions = 0;
    Lit4(nColonnes);
    Lit4(nOptions);
    // A damaged count must not create options the bytes left cannot hold.
    const size_t nReste = b.nGetSize() - b.nGetOffset();
    // With 23 bytes left and at least 5 per option, a count up to 4 passes and 5 is refused. The
    // test stands before the members are changed, so a refused count leaves the version, columns
    // and options of this class as they were.
    if (nOptions < 0 || static_cast<size_t>(nOptions) > nReste / nOCTETS_MIN_OPTION) Court();
    m_nVersion = nVersion;
    m_nNbColonne = nColonnes;
    // Options already present are reused, and just the surplus is removed from the end. Each one
    // is detached from the control before its reference is released, and the pointer is popped
    // last because both calls reach it through back().
    while (nGetNbOption() > nOptions) {
        m_tabOptions.back()->SetControle(nullptr);
        m_tabOptions.back()->nRelease();
        m_tabOptions.pop_back();
    }
    while (nGetNbOption() < nOptions) m_tabOptions.push_back(pclCreateOption(nGetNbOption()));
    try {
        for (COption* p : m_tabOptions) p->xDeserialiseOption(b);
    } catch (...) {
        Fin();
        throw;
    }
    // Read into a local first, so that a record cut short here or in the next word leaves the
    // present image name in place.
    CTString sImage;
    if (!b.bReadString(sImage, b.eGetModeDeserialTString(), static_cast<unsigned>(-1))) Court();
    int32_t bDeuxEtats = 1;
    Lit4(bDeuxEtats);
    m_sImageCoche = sImage;
    try {
        SetTroisEtat(bDeuxEtats == 0);
    } catch (const CXError&) {
        // An undetermined option keeps three states.
    }
    // From here a field is read when the record's version is high enough, in the order it was
    // written. Where a test has no else, an older record leaves the member's current value.
    if (nVersion >= 3) Lit4(m_bRepartitUneLigne);
    size_t nPosTaille = 0;
    uint32_t nTaille = 0;
    if (nVersion >= 4) {
        // The position is taken before the word is read, because the stored size is counted from
        // the word itself.
        nPosTaille = b.nGetOffset();
        Lit4(nTaille);
    }
    // Records before version 5 lack this flag. It is cleared when the options need more than one
    // row: six options in 2 columns clear it, three in 3 columns do not. A column count of 0 or
    // less is taken as 1.
    if (nVersion >= 5)
        Lit4(m_bColonnesProportionnelles);
    else if (nOptions > std::max(1, std::min(nColonnes, nOptions)))
        m_bColonnesProportionnelles = 0;
    if (nVersion >= 6) {
        Lit4(m_bMultiligne);
        Lit4(m_bRTF);
    }
    if (nVersion >= 8) Lit4(m_nNbEtapeAnimY);
    if (nVersion >= 9) {
        Lit4(m_bLookVista);
        Lit4(m_bValeurRenvoyee);
    }
    if (nVersion >= 10) Lit4(m_nNbEtatImage);
    if (nVersion >= 11) {
        Lit4(m_bHauteurAuto);
        Lit4(m_bHauteurAjustee);
    }
    // An older record sets this member to 0 instead of keeping its value, so a reused control does
    // not carry over its previous setting; m_bCompacte and m_bInvisibleSiZero follow the same
    // rule.
    if (nVersion >= 12)
        Lit4(m_bNatif);
    else
        m_bNatif = 0;
    if (nVersion >= 13)
        Lit4(m_bCompacte);
    else
        m_bCompacte = 0;
    if (nVersion >= 14) {
        CBitOptionFaa clFaa = clGetFaaDesactive();
        try {
            clFaa.DeserializeAll(b);
        } catch (...) {
            Fin();
            throw;
        }
    }
    if (nVersion >= 15)
        Lit4(m_bInvisibleSiZero);
    else
        m_bInvisibleSiZero = 0;
    // Records before version 4 have no size to compare, and a stored 0 also skips the check.
    if (nVersion >= 4 && nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPosTaille), nTaille);
}
