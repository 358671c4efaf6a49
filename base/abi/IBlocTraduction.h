// The translation blocks the virtual machine exchanges with the GUI module:
// a block read with a window from a library gives the translations of its
// texts (IBlocTraduction); a builder collects the translatable texts of a
// compiled window (IConstruitBlocTraduction). A text's identifier is the
// object's full name for translation, a colon and a decimal number (the
// property number, or the identifier of a multilingual attribute).
// Slot orders chosen once, here.
#pragma once

class IBlocTraduction {
public:
    virtual void AddRef() = 0;   // 0
    virtual void Release() = 0;  // 1
    // 2: the translation of the text of that identifier, valid as long as
    // the block; false when the block has none.
    virtual bool bTraduit(const wchar_t* pszIdentifiant, const wchar_t* pszTexte, const wchar_t** ppszTraduit) = 0;

protected:
    ~IBlocTraduction() = default;
};

class IConstruitBlocTraduction {
public:
    virtual void AddRef() = 0;   // 0
    virtual void Release() = 0;  // 1
    // 2: the name of the window whose texts follow.
    virtual void SetNomFenetre(const wchar_t* pszNom) = 0;
    // 3: one translatable text under its identifier.
    virtual void AjouteTraduction(const wchar_t* pszIdentifiant, const wchar_t* pszTexte) = 0;

protected:
    ~IConstruitBlocTraduction() = default;
};
