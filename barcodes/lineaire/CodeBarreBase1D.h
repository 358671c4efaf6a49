// The base of the linear symbologies: a character set loaded once from a
// table of pattern texts, the chain of symbols of the current value, its
// flattened bars and spaces, the module width fitted to the destination,
// the drawing of the bars and the diagnostic read-back of a picture into
// pattern texts (or symbol names).
#pragma once
#include "barcodes/lineaire/Barre.h"
#include "barcodes/symbologie/CodeBarreBase.h"

// Messages and results of the linear symbologies.
enum : unsigned int {
    CB_MSG_HAUTEUR_BARRE = 28270,
    CB_MSG_COULEUR_BARRE = 28272,
};
enum : int {
    CB_ERR_HAUTEUR_BARRE = 9,
    CB_ERR_COULEUR_BARRE = 12,
};

// One row of a character set: the symbol's name and its pattern text.
struct _gstSYMBOLE {
    const wchar_t* pszNom;
    const wchar_t* pszMotif;
};

class CCodeBarreBase1D : public CCodeBarreBase {
public:
    explicit CCodeBarreBase1D(CReglagesCodeBarre* p) : CCodeBarreBase(p) {}

    // ---- Overrides of the symbology base, in slot order ----
    int vnGenereSequence() override;
    int vnGetRectangleMin(int& nLargeur, int& nHauteur) override;
    int vnLire(CTString* psTexte, const int* pnPixels, int nHauteur, int nLargeur, int nMode) override;
    int _vnUpdateDimensions() override;
    int _vnDessineBarres(IPeintre* piPeintre, double dFacteur) override;
    int _vnRetrieveLargeurBarre(int* pnModule, const int* pnPixels, tagRECT* prcTrouve) override;

    // ---- Operations of the linear base, in slot order ----
    virtual int _vnCheckChaine() const { return 0; }
    virtual int _vnCreateChaineSymbole() = 0;
    virtual int _nLoadJeuDeCaractere() = 0;
    virtual int _vnGetLargeurBarre1() { return 1; }
    virtual int _vnGetStartLen() { return 1; }
    virtual int _vnGetStopLen() { return 1; }
    virtual int _vnGetCaractLen() { return 1; }
    virtual const wchar_t* _vpszGetCaract(const wchar_t*) { return nullptr; }
    virtual int _vnReadBarCode(CTString* psTexte, int nMode, int nModule, const int* pnPixels, tagRECT* prcTrouve);

    // ---- Character set and chain ----
    int _nLoadJeuDeCaractere(const _gstSYMBOLE* pTable, int nNb);
    int _nAddSymboleFromCaractere(const wchar_t* pszNom, CSymbole::_eSYMBOLETYPE eType);
    int _nAddSymboleFromCaractere(stCARACT st, CSymbole::_eSYMBOLETYPE eType);
    int _nAddSymboleFromCaractere(wchar_t c, CSymbole::_eSYMBOLETYPE eType);
    int _nAddSymboleFromIndice(int n, CSymbole::_eSYMBOLETYPE eType);
    // The row of the symbol an element stands for (as appended), or -1.
    int _nGetIndiceElement(stCARACT st) const;
    int _nGetSymboleIndice(const wchar_t* psz) const { return m_clJeuDeCaractere.nGetIndiceSymbole(psz); }
    const wchar_t* _pszGetSymboleCaract(int n) const;
    // The module width W and the module total T (in narrow modules).
    int _CalculeLargeurBarre();
    double _fGetLongueurTotale();
    // The extents along and across the bars, and whether each is automatic.
    int _nGetLongueur() const;
    int _nGetTravers() const;
    bool _bLongueurAuto() const;
    bool _bTraversAuto() const;

    CSymboleChaine m_clChaine;
    CSymboleChaine m_clJeuDeCaractere;
    CBarreSequence m_clSequence;
};
