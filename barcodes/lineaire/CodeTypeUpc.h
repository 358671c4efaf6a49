// The UPC/EAN family: UPC-A, UPC-E, EAN-13 and EAN-8 with their 2- and
// 5-digit add-ons. One digit table (the left-hand odd set) from which the
// other sets are derived by inverting (right-hand set) or inverting and
// reversing (left-hand even set) a symbol once appended; bars of several
// heights; digits written one by one under or above their bars.
#pragma once
#include "barcodes/lineaire/CodeBarreBase1D.h"

enum : unsigned int {
    CB_MSG_SUPPLEMENT = 25041,
    CB_MSG_POLICE_UPC = 25859,
    CB_MSG_SYSTEME_NUMEROTATION = 28265,
    CB_MSG_LONGUEUR = 28266,
    CB_MSG_UPCE = 28275,
};
enum : int {
    CB_ERR_SYSTEME_NUMEROTATION = 5,
    CB_ERR_LONGUEUR = 6,
    CB_ERR_SUPPLEMENT = 7,
    CB_ERR_UPCE = 15,
};

class CCodeTypeUpc : public CCodeBarreBase1D {
public:
    using CCodeBarreBase1D::CCodeBarreBase1D;
    using CCodeBarreBase1D::_nLoadJeuDeCaractere;

    bool bChiffresUniquement() override { return true; }
    unsigned int vnGetOptionsMask() override { return 0x0FF82000u; }
    int vnDessine(IPeintre* piPeintre, double dFacteur) override;
    int vnGetRectangleMin(int& nLargeur, int& nHauteur) override;
    void _vSetErrorPoliceCreationFailed(CXError* pclErreur) override;
    int _nLoadJeuDeCaractere() override;
    virtual void _CalculeSommes(int nNb, int* pnPondere, int* pnSimple);
    virtual int _vnEcrireDigit(const CSymbole* p, IPeintre* piPeintre, IPolice* piPolice, int nOffset);
    virtual int _vnEcrireCheckDigit(const CSymbole*, IPeintre*, IPolice*, int) { return 0; }
    virtual int _vnEcrireSystemDigit(IPeintre*) { return 0; }

    int _nVerifierChaine(int n);
    int _nCalculeCheckDigitBase(int nLimite);
    wchar_t _nCalculeCheckDigit();
    int _nAddCheckDigitSymbol();
    int _nModifyLastDigitSymbolColor(bool bInverse);
    int _nModifyLastDigitSymbolHeight(CBarre::_eHAUTEUR e);
    int _nAdd2SymbolesSupplementaires(const wchar_t* pszSupplement);
    int _nAdd5SymbolesSupplementaires(const wchar_t* pszSupplement);
    static int _nCalculParite5SymbolesSupplementaires(const wchar_t* psz);
    // The add-on (after "+"), else the closing quiet zone unless bit 13.
    int _nAddSupplementOuZone();
    // Appends element i, which must be a digit.
    int _nAddDigit(int i, CSymbole::_eSYMBOLETYPE eType);
    int _nAddGarde(const wchar_t* pszNom) { return _nAddSymboleFromCaractere(pszNom, CSymbole::SYMBOLE_GARDE); }
    void _CalculateDimensions(int nModules);
    // The module count of the whole symbol from the table of the family.
    int _nUpdateDimensionsTable(int nPlain, int nPlainSansZone, int n2, int n2SansZone, int n5, int n5SansZone, int nNbChiffres);
    int _nEcrireChaine(IPeintre* piPeintre);
    // A digit at nOffset modules from the start: below the bars (bHaut
    // false) or above them, aligned left or right on that point.
    int _nEcrireDigit(const wchar_t* psz, IPeintre* piPeintre, IPolice* piPolice, int nOffset, bool bHaut, bool bDroite);
    int _nEcrireDigitBottomLeft(const CSymbole* p, IPeintre* pi, IPolice* piPolice, int nOffset) {
        return _nEcrireDigit(p->pszGetChaineLettre(), pi, piPolice, nOffset, false, false);
    }
    int _nEcrireDigitTopLeft(const CSymbole* p, IPeintre* pi, IPolice* piPolice, int nOffset) {
        return _nEcrireDigit(p->pszGetChaineLettre(), pi, piPolice, nOffset, true, false);
    }
    // The first character of the value in the smaller font at the start of the bottom side.
    int _nEcrireSystemDigit(IPeintre* piPeintre);
    // A text in the smaller font, right-aligned below the bars at nOffset modules.
    int _nEcrirePetitDroite(const wchar_t* psz, IPeintre* piPeintre, int nOffset);

    bool m_bSupplement2 = false;
    bool m_bSupplement5 = false;
};

class CCodeTypeUpcA : public CCodeTypeUpc {
public:
    using CCodeTypeUpc::CCodeTypeUpc;
    int _vnUpdateDimensions() override { return _nUpdateDimensionsTable(113, 95, 133, 124, 160, 151, 11); }
    int _vnCreateChaineSymbole() override;
    int _vnEcrireCheckDigit(const CSymbole* p, IPeintre* pi, IPolice* piPolice, int nOffset) override;
    int _vnEcrireSystemDigit(IPeintre* pi) override { return _nEcrireSystemDigit(pi); }
};

class CCodeTypeUpcE : public CCodeTypeUpc {
public:
    using CCodeTypeUpc::CCodeTypeUpc;
    int _vnUpdateDimensions() override { return _nUpdateDimensionsTable(69, 51, 89, 80, 116, 107, 11); }
    int _vnCreateChaineSymbole() override;
    int _vnEcrireDigit(const CSymbole* p, IPeintre* pi, IPolice* piPolice, int nOffset) override;
    int _vnEcrireCheckDigit(const CSymbole*, IPeintre*, IPolice*, int) override { return 0; }
    // The six UPC-E digits of the 11-digit number, or an error.
    int _nCompresseChaineUpcE(wchar_t* pszSortie);
    int _nManufacturerNumber1(const int* d, wchar_t* psz);
    int _nManufacturerNumber2(const int* d, wchar_t* psz);
    int _nManufacturerNumber4(const int* d, wchar_t* psz);
    int _nManufacturerNumber5(const int* d, wchar_t* psz);
    int _nRefuse();

    wchar_t m_cCheckDigit = L'0';
};

class CCodeTypeEan13 : public CCodeTypeUpc {
public:
    using CCodeTypeUpc::CCodeTypeUpc;
    int _vnUpdateDimensions() override { return _nUpdateDimensionsTable(113, 95, 133, 124, 160, 151, 12); }
    int _vnCreateChaineSymbole() override;
    void _CalculeSommes(int nNb, int* pnPondere, int* pnSimple) override;
    int _vnEcrireDigit(const CSymbole* p, IPeintre* pi, IPolice* piPolice, int nOffset) override;
    int _vnEcrireCheckDigit(const CSymbole* p, IPeintre* pi, IPolice* piPolice, int nOffset) override {
        return _nEcrireDigitBottomLeft(p, pi, piPolice, nOffset);
    }
};

class CCodeTypeEan8 : public CCodeTypeUpc {
public:
    using CCodeTypeUpc::CCodeTypeUpc;
    int _vnUpdateDimensions() override { return _nUpdateDimensionsTable(67, 67, 96, 96, 123, 123, 7); }
    int _vnCreateChaineSymbole() override;
    int _vnEcrireCheckDigit(const CSymbole* p, IPeintre* pi, IPolice* piPolice, int nOffset) override {
        return _nEcrireDigitBottomLeft(p, pi, piPolice, nOffset);
    }
};
