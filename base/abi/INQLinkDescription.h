// The engine's description of a link between two data files
// (INQLinkDescription; proxy 77 "NQLinkDescription" of component 7,
// interface version 0x20001): a counted object a module fills and hands to
// the context's position 763. All positions chosen once, here: no caller
// compiled elsewhere fixes them. Each setter answers false when refused.
#pragma once

class INQLinkDescription {
public:
    // 0, 1: take and give back one reference.
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    // 2: the link's name.
    virtual bool vbSetNom(const wchar_t* pszNom) = 0;
    // 3, 4: the source file and the linked file.
    virtual bool vbSetFichierSource(const wchar_t* pszFichier) = 0;
    virtual bool vbSetFichierLie(const wchar_t* pszFichier) = 0;
    // 5, 6: the item of the source and the item of the linked file.
    virtual bool vbSetRubriqueSource(const wchar_t* pszRubrique) = 0;
    virtual bool vbSetRubriqueLiee(const wchar_t* pszRubrique) = 0;
    // 7-12: the six settings of the link, one operation each (their meaning
    // is the engine's).
    virtual bool vbSetReglage1(int n) = 0;
    virtual bool vbSetReglage2(int n) = 0;
    virtual bool vbSetReglage3(int n) = 0;
    virtual bool vbSetReglage4(int n) = 0;
    virtual bool vbSetReglage5(int n) = 0;
    virtual bool vbSetReglage6(int n) = 0;

protected:
    ~INQLinkDescription() = default;
};
