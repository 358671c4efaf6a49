// The handler of the RTF reader that reduces rich text to plain text for the
// page export to XML: characters and the few control symbols and words that
// stand for text are kept, tables and other destinations are skipped, "\u"
// characters come in order with the 8-bit text around them.
#pragma once
#include <string>

#include "base/rtf/TraiteRTF.h"

class CProdXML : public ITraiteRTF {
public:
    // The kind (the reader's destination) under which "\u" characters are read.
    static constexpr int32_t nTYPE_UNICODE = 80;

    bool bPrepareSortie() override;
    void ChangeSortie(const wchar_t*) override {}
    bool bTraiteCarac(char c) override;
    void TermineSortie() override;
    bool bTraiteControlSymbol(char c) override;
    eTRAITE_CONTROL_WORD eTraiteControlWord(const char* pszMot, int nParametre, int bParametre) override;
    void SetEtatLecteur(_stEtatLecteur* pstEtat) override { m_pstEtat = pstEtat; }
    bool bRestaureEtat(_stEtatLecteur*) override { return true; }
    void FinCouleur() override {}
    void FinFonte(const wchar_t*) override {}
    void SetCouleurFond(unsigned int) override {}
    void vDebutLien(const wchar_t*) override {}
    void UpdateTags() override {}
    bool bEcrire(const wchar_t*) override { return true; }
    void vLectureBlocOctetImage(const char*, int, long) override {}
    bool vbFinPCDATA(_eTAG_RTF, const wchar_t*) override { return true; }

    // The plain text, complete after TermineSortie.
    const wchar_t* pszGetResultat() const { return m_sResultat.c_str(); }

private:
    // The pending 8-bit text converted with the current code page and
    // appended to the result.
    void _Vide();
    void _AjouteCaractere(uint32_t nCode);

    std::string m_sEnAttente;
    std::wstring m_sResultat;
    _stEtatLecteur* m_pstEtat = nullptr;
    // A high surrogate of a "\u" pair waiting for its low half.
    uint32_t m_nSurrogate = 0;
};
