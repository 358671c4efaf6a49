// Code 128 and EAN-128 (GS1-128): the 107 symbols of Code 128 in its three
// sets A, B and C, the sets chosen automatically or as the value commands,
// the modulo-103 check character; EAN-128 adds FNC1 after the start and a
// human-readable text built from the application identifiers.
#pragma once
#include "barcodes/chaine/XYStringConcat.h"
#include "barcodes/lineaire/CodeBarreBase1D.h"

enum : unsigned int { CB_MSG_CHANGEMENT_JEU = 28276 };
enum : int { CB_ERR_CHANGEMENT_JEU = 16 };

class CCodeTypeCode128 : public CCodeBarreBase1D {
public:
    enum _eCODE128_ABC : int32_t { JEU_AUCUN = 0, JEU_A = 1, JEU_B = 2, JEU_C = 3 };

    using CCodeBarreBase1D::CCodeBarreBase1D;
    using CCodeBarreBase1D::_nAddSymboleFromCaractere;
    using CCodeBarreBase1D::_nLoadJeuDeCaractere;

    unsigned int vnGetOptionsMask() override { return 0x1FDF0400u; }
    bool vbCaractereFormatage(int c) override { return c == L'(' || c == L')'; }
    int vnLire(CTString* psTexte, const int* pnPixels, int nHauteur, int nLargeur, int nMode) override;
    int _vnCreateChaineSymbole() override;
    int _nLoadJeuDeCaractere() override;
    int _vnGetLargeurBarre1() override { return 2; }
    int _vnGetStartLen() override;
    int _vnGetStopLen() override;
    int _vnGetCaractLen() override;
    const wchar_t* _vpszGetCaract(const wchar_t* pszMotif) override;
    virtual int _vnAddStartCodeSymbole(_eCODE128_ABC eJeu);

    // The name of value v in a set (null outside 0 to 106 or the sets).
    static const wchar_t* s_pszNom(int v, _eCODE128_ABC eJeu);
    bool _bGetIndiceCaractere(const wchar_t* pszNom, _eCODE128_ABC eJeu, int& nValeur) const;
    bool _bGetIndiceCaractere(stCARACT st, _eCODE128_ABC eJeu, int& nValeur);
    int _nAddSymboleFromCaractere(_eCODE128_ABC eJeu, const wchar_t* pszNom);
    int _nAddSymboleFromCaractere(_eCODE128_ABC eDe, _eCODE128_ABC eVers);
    int _nAddCheckDigitSymbol();
    _eCODE128_ABC _eGetBestCode(int nIndice, _eCODE128_ABC eCourant);
    int _nAddCaractere(int nIndice, _eCODE128_ABC& eCourant);
    int _nProcessControlCaract(int nIndice, _eCODE128_ABC& eCourant);
    int _nCreateAutomaticChaineSymbole();
    int _nCreateUserDefinedCharSetChaineSymbole();

    // The text of an element as the sets name it (the character 0 is "NUL").
    const wchar_t* _pszNomElement(int nIndice);
    int _nLongueurChiffres(int nIndice) const;
    int _nLongueurMotif(const wchar_t* pszNom);

    _eCODE128_ABC m_eJeuLecture = JEU_AUCUN;
};

class CCodeTypeEAN128 : public CCodeTypeCode128 {
public:
    using CCodeTypeCode128::CCodeTypeCode128;
    unsigned int vnGetOptionsMask() override { return 0x1FDF0500u; }
    int _vnEcrireChaine(IPeintre* piPeintre, IPolice* piPolice, double dFacteur) override;
    int _vnAddStartCodeSymbole(_eCODE128_ABC eJeu) override;

    // The human-readable text: the identifiers in brackets and their values
    // (with option bit 8), the value without its control words (without
    // it), or the value as given when it does not parse.
    void _TexteLisible(CTString& sTexte);
    bool _bGetNextCaract(int* pnIndice, stCARACT* pst, int* pbOk, int bStopFNC1);
    bool _bAdd_AI_Value(int* pnIndice, CXYStringConcat<wchar_t>* ps, int nAI, int nChiffres, int nNb);
    bool _bAdd_AI_Value_Y(int* pnIndice, CXYStringConcat<wchar_t>* ps, int nAI, int nChiffres, int nNb);
};
