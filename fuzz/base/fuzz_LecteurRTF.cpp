// Fuzzes the RTF reader with handlers that claim every control word and
// take every character, steering the reader into its collecting modes as a
// real handler would (picture data, font and colour tables, hexadecimal
// characters, field instructions, texts ended by their group). The first
// byte picks the handlers' behaviour and the input form; the rest is the
// RTF. Any input may only end with false or with a clean end: never a
// crash, a read outside the input or a loop, and a clean end always closes
// the output.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/rtf/LecteurRTF.h"
#include "base/serial/KVBuffer.h"
#include "xml/export/ProdXML.h"
#include "fuzz/FuzzServices.h"

namespace {

void Verifie(bool b) {
    if (!b) abort();
}

class CHandlerTout : public ITraiteRTF {
public:
    explicit CHandlerTout(uint8_t byMode) : m_byMode(byMode) {}
    _stEtatLecteur* m_pstEtat = nullptr;
    bool m_bPrepare = false;
    bool m_bTermine = false;
    size_t m_nOctets = 0;

    bool bPrepareSortie() override { return m_bPrepare = true; }
    void ChangeSortie(const wchar_t*) override {}
    bool bTraiteCarac(char) override {
        ++m_nOctets;
        return true;
    }
    void TermineSortie() override { m_bTermine = true; }
    bool bTraiteControlSymbol(char c) override {
        if (c == '\'' && (m_byMode & 1)) {
            m_pstEtat->nMode = _stEtatLecteur::eMODE_COLLECTE;
            m_pstEtat->nDestination = _stEtatLecteur::eDEST_HEXA;
        }
        return !(m_byMode & 8) || c != '|';
    }
    eTRAITE_CONTROL_WORD eTraiteControlWord(const char* psz, int n, int) override {
        const std::string s = psz;
        if (m_byMode & 1) {
            if (s == "pict") Change(_stEtatLecteur::eMODE_COLLECTE, _stEtatLecteur::eDEST_IMAGE);
            if (s == "fonttbl") Change(_stEtatLecteur::eMODE_COLLECTE, _stEtatLecteur::eDEST_TABLE_FONTES);
            if (s == "colortbl") Change(_stEtatLecteur::eMODE_COLLECTE, _stEtatLecteur::eDEST_TABLE_COULEURS);
            if (s == "t") Change(_stEtatLecteur::eMODE_COLLECTE, n & 1 ? 99 : 98);
            if (s == "fldinst") {
                m_pstEtat->nMode = _stEtatLecteur::eMODE_COLLECTE;
                m_pstEtat->nInstructionChamp = _stEtatLecteur::eCHAMP_INSTRUCTION;
            }
            if (s == "fs") m_pstEtat->nInstructionChamp = n;
        }
        if (m_byMode & 2) {
            if (s == "g") return eCW_NOUVEAU_GROUPE;
            if (s == "i") return eCW_IGNORE_GROUPE;
            if (s == "e") return eCW_ERREUR;
        }
        return eCW_TRAITE;
    }
    void SetEtatLecteur(_stEtatLecteur* p) override { m_pstEtat = p; }
    bool bRestaureEtat(_stEtatLecteur*) override { return true; }
    void FinCouleur() override {}
    void FinFonte(const wchar_t* psz) override { Verifie(psz != nullptr); }
    void SetCouleurFond(unsigned int) override {}
    void vDebutLien(const wchar_t* psz) override { Verifie(psz != nullptr); }
    void UpdateTags() override {}
    bool bEcrire(const wchar_t*) override { return true; }
    void vLectureBlocOctetImage(const char* p, int n, long) override {
        Verifie(n >= 1);
        Verifie(memchr(p, '}', size_t(n)) == nullptr);
        m_nOctets += size_t(n);
    }
    bool vbFinPCDATA(_eTAG_RTF, const wchar_t* psz) override {
        Verifie(psz != nullptr);
        return !(m_byMode & 4);
    }

private:
    void Change(int32_t nMode, int32_t nDest) {
        m_pstEtat->nMode = nMode;
        m_pstEtat->nDestination = nDest;
    }
    uint8_t m_byMode;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 1 << 16) return 0;
    const uint8_t byMode = pbyDonnees[0];
    const unsigned char* p = pbyDonnees + 1;
    const unsigned n = unsigned(nTaille - 1);

    CLecteurRTFEx cl;
    CHandlerTout h(byMode);
    CProdXML clProd;
    // Bit 4: the page export's handler alone, as a page reads RTF content.
    if (byMode & 16) {
        cl.AddHandler(&clProd);
    } else {
        cl.AddHandler(&h);
    }
    // Bits 5-6: the bytes as they are, copied into a serialisation buffer,
    // or read up to their first zero as a wide text.
    CKVBuffer clBuffer;
    std::wstring sLarge;
    switch ((byMode >> 5) & 3) {
        case 1:
            clBuffer.Set(p, n);
            Verifie(cl.ChangeEntree(&clBuffer));
            break;
        case 2:
            for (unsigned i = 0; i < n && p[i]; ++i) sLarge += wchar_t(p[i]);
            Verifie(cl.ChangeEntree(sLarge.c_str()));
            break;
        default: Verifie(cl.ChangeEntree(p, n));
    }
    const bool bOk = cl.bTraiteFic();
    if (!(byMode & 16)) {
        Verifie(h.m_bPrepare);
        Verifie(bOk == h.m_bTermine);
        Verifie(h.m_nOctets <= n + 1);
    }
    return 0;
}
