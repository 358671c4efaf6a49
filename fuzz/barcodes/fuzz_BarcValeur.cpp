// Fuzzes the splitting of a bar-code value into elements (characters,
// control words and values between "<" and ">"). Input: one byte of
// options, then the value as UTF-16LE. Any value either splits (0) or is
// refused as an invalid character (2, with a last-error text); the element
// texts always match the elements one for one, and a value without "<"
// splits into exactly its characters.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/barcodes/FuzzSymbologie.h"

using fuzzbarc::Verifie;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 1) return 0;
    const uint8_t byOptions = pby[0];
    std::wstring s;
    for (size_t i = 1; i + 1 < n; i += 2) {
        const wchar_t c = static_cast<wchar_t>(pby[i] | (pby[i + 1] << 8));
        if (c == 0) break;
        s += c;
    }
    unsigned int dwOptions = 0;
    if (byOptions & 1) dwOptions |= CB_OPT_MOTS_CONTROLE;
    if (byOptions & 2) dwOptions |= CB_OPT_JEU_MANUEL;
    if (byOptions & 4) dwOptions |= CB_OPT_BRUT;
    if (byOptions & 8) dwOptions |= CB_OPT_FORMATAGE;
    fuzzbarc::CReglagesFuzz clReglages;
    fuzzbarc::CSymbologieFuzz cl(&clReglages, true);
    cl.SetOptions(dwOptions);
    const int nResultat = cl.nSetChaine(s.c_str());
    Verifie(nResultat == 0 || nResultat == CB_ERR_CARACTERE);
    Verifie(cl.m_tabCaract.nGetNbElement() == cl.m_tabTexteCaract.nGetNbElement());
    if (nResultat != 0) {
        Verifie(*clReglages.pszErreur() != 0);
        return 0;
    }
    const bool bMots = (dwOptions & (CB_OPT_MOTS_CONTROLE | CB_OPT_JEU_MANUEL | CB_OPT_BRUT)) != 0;
    if (!bMots && !(dwOptions & CB_OPT_FORMATAGE)) {
        Verifie(cl.m_tabCaract.nGetNbElement() == static_cast<int>(s.size()));
        Verifie(std::wstring(cl.m_sTexte.pszGet()) == s);
    }
    for (int i = 0; i < cl.m_tabCaract.nGetNbElement(); ++i) {
        const CCodeBarreBase::stCARACT& st = cl.m_tabCaract[i];
        if (st.eType == CCodeBarreBase::CARACT_VALEUR) Verifie(st.nValeur >= 0 && st.nValeur <= 255);
        if (st.eType == CCodeBarreBase::CARACT_MOT_CONTROLE) Verifie(CCodeBarreBase::_pszGetCtrlWordName(st.nValeur));
        const CCodeBarreBase::stCARACT* pstSuivant = i + 1 < cl.m_tabCaract.nGetNbElement() ? &cl.m_tabCaract[i + 1] : nullptr;
        cl._pszGetCaract(&st, pstSuivant);
        int nBinaire = 0;
        cl._nGetValueBinary(&nBinaire, st);
    }
    return 0;
}
