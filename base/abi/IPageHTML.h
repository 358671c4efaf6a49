// The report engine's page export interfaces: the engine exports printed
// pages through a page exporter (IPageHTML) that a module hands out, creating
// each page with a page parameter object (IParamPage) and adding the page's
// objects one by one through an object parameter object (IParamObjet), as
// the XML module's proxy 0 does. The slot orders of IPageHTML and IParamPage
// are the product's; the field operations of IParamObjet follow the order of
// its fields, and the small engine interfaces below were ordered once here.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/abi/VMServices.h"

// Declares the contract between a printing engine and a page exporter: abstract classes called
// through their virtual tables, two fixed-layout records that carry the values, and enums that
// name table positions. An exporter creates the page and object parameter objects, the engine
// fills them, and they come back to the exporter to start a page and to add printed objects until
// the page is ended or cancelled. An object's values can be reached through setters and getters or
// directly through the record given by vpstParam, so the two views must describe the same fields.
// Declaration order is part of the contract for operations and fields alike, and the layout
// assertions hold only with 8-byte pointers.
class CKVBuffer;
class CParamCodeBarre;
class CStyleImage;
class CXError;
class IImage;
class IImagePNT;
class IKLFiligrane;
class IPeintre;
class IStyleCSS;

// Kinds of printed objects the page exporters tell apart.
enum eTYPEOBJET : int32_t {
    eTYPEOBJET_LIBELLE = 0,  // 0 to 3: texts whose label is the content
    // Upper bound of the text range, so a text test is 0 <= kind <= 3. Kinds 1 and 2 have no name
    // here but are valid values, because the enum has a fixed 32-bit underlying type.
    eTYPEOBJET_TEXTE_3 = 3,
    eTYPEOBJET_IMAGE = 21,
    // The kind is stored in the record's eTypeObjet, while the RTF flag of slot 118 is kept
    // elsewhere, so code that reads only the record sees this value but not the flag.
    eTYPEOBJET_RTF = 30,
};

// What the engine tells of a printed field (order chosen once): its kind,
// and for kind 28 the text of the element it designates.
class IInfoChampImpression {
public:
    // Compare veGetType with this value before relying on vpszGetTexteElement, since the element
    // text is defined for this kind.
    static constexpr int nTYPE_ELEMENT = 28;
    virtual int veGetType() = 0;                       // 0
    virtual const wchar_t* vpszGetTexteElement() = 0;  // 1

protected:
    ~IInfoChampImpression() = default;
};

// The report engine held in the page parameters (order chosen once): true
// when its pages are written in the 8-bit character set.
class IMoteurEtat {
public:
    // Reached through stPARAMPAGE::piMoteur, which can be null, so test the pointer before asking.
    // A virtual call on a null pointer is undefined.
    virtual bool vbJeuCaracteresAnsi() = 0;  // 0

protected:
    // The destructor is protected and not virtual, so deleting through the interface does not
    // compile. There is no reference count either, so a holder of this pointer has no way to
    // extend the engine's life.
    ~IMoteurEtat() = default;
};

// A field exporter attached to object parameters (counted; order chosen once).
class IExportChamp {
public:
    // Take a reference before handing an exporter to IParamObjet::vpiSetExportChamp if it is still
    // needed afterwards, because that call takes over the caller's own. Holding one, the caller
    // adds a second, gives one away and still has one to release.
    virtual int vAddRef() = 0;   // 0
    virtual int vRelease() = 0;  // 1

protected:
    ~IExportChamp() = default;
};

// The page parameter record: its size and version first, the engine next.
struct stPARAMPAGE {
    // Static constants take no room in the record. They are the values that belong in nTaille and
    // nVersion, which are ordinary fields and are not filled by the declaration.
    static constexpr int32_t nTAILLE = 784;
    static constexpr int32_t nVERSION = 56;
    int32_t nTaille;
    int32_t nVersion;
    IMoteurEtat* piMoteur;  // null when the engine gives none
    // Fills the record up to its fixed size: 4 + 4 + 8 bytes of fields leave 784 - 16 = 768. A new
    // field must be taken out of this array, so an added pointer would raise the 16 to 24 and
    // leave 760.
    uint8_t abyReserve[nTAILLE - 16];
};
// Stops a build with 4-byte pointers, where the fields would end at 12 and the record would
// measure 780 bytes.
static_assert(sizeof(stPARAMPAGE) == 784);
static_assert(offsetof(stPARAMPAGE, piMoteur) == 8);

// The object parameter record: its size and version first, then every field
// of IParamObjet in order (texts, styles, images and buffers as the engine's
// pointers), the rest reserved.
struct stPARAMEXPORT {
    static constexpr int32_t nTAILLE = 384;
    static constexpr int32_t nVERSION = 110;
    int32_t nTaille;
    int32_t nVersion;
    // Sits at offset 8 and is followed by 4 bytes of padding, since the next pointer must start on
    // a multiple of 8, at 16.
    int32_t eTypeObjet;
    IInfoChampImpression* piInfoChampImpression;
    int nPosX;
    int nPosY;
    // Flags are stored as 32-bit integers although their setters and getters use bool. Declaring
    // this one as a 1-byte bool would change the stored width that code reading the record
    // directly expects.
    int32_t bPositCSS;
    int nPosX2;
    int nPosY2;
    int nEpaisseur;
    int nZOrder;
    int nNbLigne;
    int nXArroundi;
    int nYArroundi;
    int nDPI;
    int nLibPosX;
    int nLibPosY;
    int nLibLargeur;
    // Ends at offset 84, and 4 bytes of padding bring the first style pointer to 88. An int
    // inserted here would fill that gap without moving anything after it, so no assertion would
    // notice it.
    int nLibHauteur;
    IStyleCSS* piStyle;
    IStyleCSS* piStyleLibelle;
    CStyleImage* pclStyleImagePNT;
    int nLargeurBord;
    uint32_t coCouleurBord;
    int nTypeBouton;
    void* pModeleAnnotation;
    // The record holds addresses of texts, not the characters. Copying the structure byte by byte
    // makes two records that point to the same strings, which must outlive both.
    const wchar_t* pszLibelle;
    int32_t bMultiligne;
    int nLargeur;
    int nHauteur;
    int nHauteurLigne;
    int nSensEcriture;
    const wchar_t* pszContenuInitial;
    const wchar_t* pszMasque;
    int nTypeSaisie;
    uint32_t dwLigne;
    uint32_t dwColonne;
    const wchar_t* pszLien;
    const wchar_t* pszDestinationLien;
    IImage* piImage;
    const wchar_t* pszFichierImage;
    int nIntLargeur;
    int nIntHauteur;
    int nIntPosX;
    int nIntPosY;
    const wchar_t* pszNom;
    CKVBuffer* pclContenu;
    uint32_t dwDebutContenu;
    // Distinct from the character count in dwNbCarContenu: this is a flag, read through slot 98,
    // while the count is read through slot 114.
    int32_t bFlagCarContenu;
    void* pDC;
    IImagePNT* piImagePNT;
    int nLargeurRef;
    int nHauteurRef;
    CParamCodeBarre* pclParamCodeBarre;
    int32_t bCodeBarre;
    IPeintre* piPeintre;
    uint32_t dwNbCarContenu;
    IKLFiligrane* piKLFiligrane;
    // The named fields end at 336, and these 48 bytes complete the 384. A field added at the end
    // must shrink the array by its own size, for example to 40 bytes for one pointer.
    uint8_t abyReserve[48];
};
static_assert(sizeof(stPARAMEXPORT) == 384);
static_assert(offsetof(stPARAMEXPORT, eTypeObjet) == 8);
// The offset checks catch a field added, removed or resized ahead of a pinned one when the shift
// gets past the padding. They cannot see two neighbours of equal size exchanged, such as nPosX and
// nPosY, so the order needs checking by eye.
static_assert(offsetof(stPARAMEXPORT, pszLibelle) == 136);
static_assert(offsetof(stPARAMEXPORT, pclContenu) == 256);

// A counted object: whoever holds a reference gives it up with vRelease, since the protected
// destructor rules out delete.
class IParamPage {
public:
    virtual int vAddRef() = 0;                          // 0
    virtual int vRelease() = 0;                         // 1
    // The version of this interface, which is separate from the record's own version, 56 in
    // stPARAMPAGE::nVERSION.
    virtual int vnVersion() = 0;                        // 2: 2
    virtual stPARAMPAGE* vpstParam() = 0;               // 3
    // The result carries no type, so it must be cast to exactly the type the implementation
    // converted from. With several base classes the object's address can differ from that of this
    // interface.
    virtual void* pclGetInstance() = 0;                 // 4: the object behind the interface
    virtual void SetAlias(const wchar_t* pszAlias) = 0;  // 5: copied
    virtual const wchar_t* pszGetAlias() = 0;           // 6
    // This operation and the next return untyped pointers, so the caller has to know the real type
    // from elsewhere.
    virtual void* vpiGetParamPDF() = 0;                 // 7
    virtual void* vpiGetParamHTML() = 0;                // 8

protected:
    ~IParamPage() = default;
};

namespace ParamPageSlot {
// Each number must equal the position of the operation in IParamPage. Nothing here makes the
// compiler compare the two lists, so change them together.
enum : int {
    vAddRef = 0, vRelease = 1, vnVersion = 2, vpstParam = 3, pclGetInstance = 4, SetAlias = 5, pszGetAlias = 6,
    vpiGetParamPDF = 7, vpiGetParamHTML = 8,
};
}  // namespace ParamPageSlot

// The parameters of one printed object (version 4): a setter and a getter for
// each field, in the record's order; the RTF flag and the field exporter are
// kept outside the record.
class IParamObjet {
public:
    virtual int vAddRef() = 0;                  // 0
    virtual int vRelease() = 0;                 // 1
    // The interface version, not to be confused with the record version 110 in
    // stPARAMEXPORT::nVERSION.
    virtual int vnVersion() = 0;                // 2: 4
    // Gives direct access to the fields, without passing through the setters. The RTF flag and the
    // field exporter cannot be reached this way and need slots 118 to 121.
    virtual stPARAMEXPORT* vpstParam() = 0;     // 3
    virtual void SetTypeObjet(eTYPEOBJET v) = 0;  // 4
    virtual eTYPEOBJET eGetTypeObjet() = 0;  // 5
    virtual void SetInfoChampImpression(IInfoChampImpression* v) = 0;  // 6
    virtual IInfoChampImpression* piGetInfoChampImpression() = 0;  // 7
    virtual void SetPosX(int v) = 0;  // 8
    virtual int nGetPosX() = 0;  // 9
    virtual void SetPosY(int v) = 0;  // 10
    virtual int nGetPosY() = 0;  // 11
    virtual void SetPositCSS(bool v) = 0;  // 12
    virtual bool bGetPositCSS() = 0;  // 13
    virtual void SetPosX2(int v) = 0;  // 14
    virtual int nGetPosX2() = 0;  // 15
    virtual void SetPosY2(int v) = 0;  // 16
    virtual int nGetPosY2() = 0;  // 17
    virtual void SetEpaisseur(int v) = 0;  // 18
    virtual int nGetEpaisseur() = 0;  // 19
    virtual void SetZOrder(int v) = 0;  // 20
    virtual int nGetZOrder() = 0;  // 21
    virtual void SetNbLigne(int v) = 0;  // 22
    virtual int nGetNbLigne() = 0;  // 23
    virtual void SetXArroundi(int v) = 0;  // 24
    virtual int nGetXArroundi() = 0;  // 25
    virtual void SetYArroundi(int v) = 0;  // 26
    virtual int nGetYArroundi() = 0;  // 27
    virtual void SetDPI(int v) = 0;  // 28
    virtual int nGetDPI() = 0;  // 29
    virtual void SetLibPosX(int v) = 0;  // 30
    virtual int nGetLibPosX() = 0;  // 31
    virtual void SetLibPosY(int v) = 0;  // 32
    virtual int nGetLibPosY() = 0;  // 33
    virtual void SetLibLargeur(int v) = 0;  // 34
    virtual int nGetLibLargeur() = 0;  // 35
    virtual void SetLibHauteur(int v) = 0;  // 36
    virtual int nGetLibHauteur() = 0;  // 37
    virtual void SetStyle(IStyleCSS* v) = 0;  // 38
    virtual IStyleCSS* piGetStyle() = 0;  // 39
    virtual void SetStyleLibelle(IStyleCSS* v) = 0;  // 40
    virtual IStyleCSS* piGetStyleLibelle() = 0;  // 41
    virtual void SetStyleImagePNT(CStyleImage* v) = 0;  // 42
    virtual CStyleImage* pclGetStyleImagePNT() = 0;  // 43
    virtual void SetLargeurBord(int v) = 0;  // 44
    virtual int nGetLargeurBord() = 0;  // 45
    virtual void SetCouleurBord(uint32_t v) = 0;  // 46
    virtual uint32_t coGetCouleurBord() = 0;  // 47
    virtual void SetTypeBouton(int v) = 0;  // 48
    virtual int nGetTypeBouton() = 0;  // 49
    virtual void SetModeleAnnotation(void* v) = 0;  // 50
    virtual void* pGetModeleAnnotation() = 0;  // 51
    virtual void SetLibelle(const wchar_t* v) = 0;  // 52
    virtual const wchar_t* pszGetLibelle() = 0;  // 53
    virtual void SetMultiligne(bool v) = 0;  // 54
    virtual bool bGetMultiligne() = 0;  // 55
    virtual void SetLargeur(int v) = 0;  // 56
    virtual int nGetLargeur() = 0;  // 57
    virtual void SetHauteur(int v) = 0;  // 58
    virtual int nGetHauteur() = 0;  // 59
    virtual void SetHauteurLigne(int v) = 0;  // 60
    virtual int nGetHauteurLigne() = 0;  // 61
    virtual void SetSensEcriture(int v) = 0;  // 62
    virtual int nGetSensEcriture() = 0;  // 63
    virtual void SetContenuInitial(const wchar_t* v) = 0;  // 64
    virtual const wchar_t* pszGetContenuInitial() = 0;  // 65
    virtual void SetMasque(const wchar_t* v) = 0;  // 66
    virtual const wchar_t* pszGetMasque() = 0;  // 67
    virtual void SetTypeSaisie(int v) = 0;  // 68
    virtual int nGetTypeSaisie() = 0;  // 69
    virtual void SetLigne(uint32_t v) = 0;  // 70
    virtual uint32_t dwGetLigne() = 0;  // 71
    virtual void SetColonne(uint32_t v) = 0;  // 72
    virtual uint32_t dwGetColonne() = 0;  // 73
    virtual void SetLien(const wchar_t* v) = 0;  // 74
    virtual const wchar_t* pszGetLien() = 0;  // 75
    virtual void SetDestinationLien(const wchar_t* v) = 0;  // 76
    virtual const wchar_t* pszGetDestinationLien() = 0;  // 77
    virtual void SetImage(IImage* v) = 0;  // 78
    virtual IImage* piGetImage() = 0;  // 79
    virtual void SetFichierImage(const wchar_t* v) = 0;  // 80
    virtual const wchar_t* pszGetFichierImage() = 0;  // 81
    virtual void SetIntLargeur(int v) = 0;  // 82
    virtual int nGetIntLargeur() = 0;  // 83
    virtual void SetIntHauteur(int v) = 0;  // 84
    virtual int nGetIntHauteur() = 0;  // 85
    virtual void SetIntPosX(int v) = 0;  // 86
    virtual int nGetIntPosX() = 0;  // 87
    virtual void SetIntPosY(int v) = 0;  // 88
    // The getter paired with SetIntPosY, despite the different name pattern. Code that builds
    // getter names from setter names must treat it as an exception.
    virtual int nGetCalculIntPosY() = 0;  // 89
    virtual void SetNom(const wchar_t* v) = 0;  // 90
    virtual const wchar_t* pszGetNom() = 0;  // 91
    virtual void SetContenu(CKVBuffer* v) = 0;  // 92
    virtual CKVBuffer* pclGetContenu() = 0;  // 93
    // An extra getter with no setter of its own. It shifts the pairs that follow: setters sit at
    // even slots up to 92 and at odd slots from 95 to 113.
    virtual bool bGetContenuKVBuffer() = 0;  // 94
    virtual void SetDebutContenu(uint32_t v) = 0;  // 95
    virtual uint32_t dwGetDebutContenu() = 0;  // 96
    virtual void SetFlagCarContenu(bool v) = 0;  // 97
    // Answers a bool and is paired by position with SetFlagCarContenu. The number of characters
    // itself comes from dwGetNbCarContenu.
    virtual bool bGetNbCarContenu() = 0;  // 98
    virtual void SetDC(void* v) = 0;  // 99
    virtual void* hGetDC() = 0;  // 100
    virtual void SetImagePNT(IImagePNT* v) = 0;  // 101
    virtual IImagePNT* piGetImagePNT() = 0;  // 102
    virtual void SetLargeurRef(int v) = 0;  // 103
    virtual int nGetLargeurRef() = 0;  // 104
    virtual void SetHauteurRef(int v) = 0;  // 105
    virtual int nGetHauteurRef() = 0;  // 106
    virtual void SetParamCodeBarre(CParamCodeBarre* v) = 0;  // 107
    virtual CParamCodeBarre* pclGetParamCodeBarre() = 0;  // 108
    virtual void SetCodeBarre(bool v) = 0;  // 109
    virtual bool bGetCodeBarre() = 0;  // 110
    virtual void SetPeintre(IPeintre* v) = 0;  // 111
    virtual IPeintre* piGetPeintre() = 0;  // 112
    virtual void SetNbCarContenu(uint32_t v) = 0;  // 113
    virtual uint32_t dwGetNbCarContenu() = 0;  // 114
    // Another getter without a setter, which puts the setters back on even slots from 116.
    virtual uint32_t dwGetTailleContenu() = 0;  // 115
    virtual void SetKLFiligrane(IKLFiligrane* v) = 0;  // 116
    virtual IKLFiligrane* piGetKLFiligrane() = 0;  // 117
    virtual void SetIssuDeRTF(bool v) = 0;  // 118
    virtual bool bEstIssuDeRTF() = 0;  // 119
    // 120: keeps the exporter, taking over the caller's reference, after
    // releasing the previous one; answers the one kept.
    virtual IExportChamp* vpiSetExportChamp(IExportChamp* piExport) = 0;
    // Hands back a plain pointer with no word on the reference, unlike slot 120, where the
    // transfer is stated.
    virtual IExportChamp* vpiGetExportChamp() = 0;  // 121
    // 122: every field from another object through its getters, except the
    // RTF flag and the field exporter.
    virtual void Clone(IParamObjet* piSource) = 0;

protected:
    ~IParamObjet() = default;
};

namespace ParamObjetSlot {
// These numbers restate the order of IParamObjet by hand. An operation inserted in the class would
// leave every later number one too low while the code still compiled.
enum : int {
    vAddRef = 0,
    vRelease = 1,
    vnVersion = 2,
    vpstParam = 3,
    SetTypeObjet = 4,
    eGetTypeObjet = 5,
    SetInfoChampImpression = 6,
    piGetInfoChampImpression = 7,
    SetPosX = 8,
    nGetPosX = 9,
    SetPosY = 10,
    nGetPosY = 11,
    SetPositCSS = 12,
    bGetPositCSS = 13,
    SetPosX2 = 14,
    nGetPosX2 = 15,
    SetPosY2 = 16,
    nGetPosY2 = 17,
    SetEpaisseur = 18,
    nGetEpaisseur = 19,
    SetZOrder = 20,
    nGetZOrder = 21,
    SetNbLigne = 22,
    nGetNbLigne = 23,
    SetXArroundi = 24,
    nGetXArroundi = 25,
    SetYArroundi = 26,
    nGetYArroundi = 27,
    SetDPI = 28,
    nGetDPI = 29,
    SetLibPosX = 30,
    nGetLibPosX = 31,
    SetLibPosY = 32,
    nGetLibPosY = 33,
    SetLibLargeur = 34,
    nGetLibLargeur = 35,
    SetLibHauteur = 36,
    nGetLibHauteur = 37,
    SetStyle = 38,
    piGetStyle = 39,
    SetStyleLibelle = 40,
    piGetStyleLibelle = 41,
    SetStyleImagePNT = 42,
    pclGetStyleImagePNT = 43,
    SetLargeurBord = 44,
    nGetLargeurBord = 45,
    SetCouleurBord = 46,
    coGetCouleurBord = 47,
    SetTypeBouton = 48,
    nGetTypeBouton = 49,
    SetModeleAnnotation = 50,
    pGetModeleAnnotation = 51,
    SetLibelle = 52,
    pszGetLibelle = 53,
    SetMultiligne = 54,
    bGetMultiligne = 55,
    SetLargeur = 56,
    nGetLargeur = 57,
    SetHauteur = 58,
    nGetHauteur = 59,
    SetHauteurLigne = 60,
    nGetHauteurLigne = 61,
    SetSensEcriture = 62,
    nGetSensEcriture = 63,
    SetContenuInitial = 64,
    pszGetContenuInitial = 65,
    SetMasque = 66,
    pszGetMasque = 67,
    SetTypeSaisie = 68,
    nGetTypeSaisie = 69,
    SetLigne = 70,
    dwGetLigne = 71,
    SetColonne = 72,
    dwGetColonne = 73,
    SetLien = 74,
    pszGetLien = 75,
    SetDestinationLien = 76,
    pszGetDestinationLien = 77,
    SetImage = 78,
    piGetImage = 79,
    SetFichierImage = 80,
    pszGetFichierImage = 81,
    SetIntLargeur = 82,
    nGetIntLargeur = 83,
    SetIntHauteur = 84,
    nGetIntHauteur = 85,
    SetIntPosX = 86,
    nGetIntPosX = 87,
    SetIntPosY = 88,
    nGetCalculIntPosY = 89,
    SetNom = 90,
    pszGetNom = 91,
    SetContenu = 92,
    pclGetContenu = 93,
    bGetContenuKVBuffer = 94,
    SetDebutContenu = 95,
    dwGetDebutContenu = 96,
    SetFlagCarContenu = 97,
    bGetNbCarContenu = 98,
    SetDC = 99,
    hGetDC = 100,
    SetImagePNT = 101,
    piGetImagePNT = 102,
    SetLargeurRef = 103,
    nGetLargeurRef = 104,
    SetHauteurRef = 105,
    nGetHauteurRef = 106,
    SetParamCodeBarre = 107,
    pclGetParamCodeBarre = 108,
    SetCodeBarre = 109,
    bGetCodeBarre = 110,
    SetPeintre = 111,
    piGetPeintre = 112,
    SetNbCarContenu = 113,
    dwGetNbCarContenu = 114,
    dwGetTailleContenu = 115,
    SetKLFiligrane = 116,
    piGetKLFiligrane = 117,
    SetIssuDeRTF = 118,
    bEstIssuDeRTF = 119,
    vpiSetExportChamp = 120,
    vpiGetExportChamp = 121,
    // Clone goes through the source's getters, so the source may be a different implementation of
    // IParamObjet. A field added to the interface has to be added to the copy as well.
    Clone = 122,
};
}  // namespace ParamObjetSlot

// The page exporter (version 11, compatible since 1).
class IPageHTML : public IStdVersion {
public:
    // The first operation declared here lands on slot 6 because the IStdVersion base occupies 0 to
    // 5. Any change in the number of virtual functions of that base moves this whole class.
    virtual void Release() = 0;                                                      // 6
    // Starts a page written to pszChemin.
    virtual bool bCreationPage(const wchar_t* pszChemin, IParamPage* piParamPage) = 0;  // 7
    virtual bool bAjoutObjet(IParamObjet* piParamObjet) = 0;                         // 8
    virtual bool bFinPage() = 0;                                                     // 9
    virtual bool bSautPage() = 0;                                                    // 10
    virtual bool bMiseEnPage() = 0;                                                  // 11
    virtual bool bAnnulationPage() = 0;                                              // 12
    // The page operations answer only true or false and take no error argument, so this is the one
    // place in the interface that gives access to an error object.
    virtual CXError* pclGetXError() = 0;                                             // 13
    // The list is passed untyped, so the compiler cannot check that the caller and the exporter
    // agree on its type.
    virtual bool bGetPrinterList(void* pListe) = 0;                                  // 14
    virtual bool bFinPageZone(IParamObjet* piParamObjet) = 0;                        // 15
    virtual bool bAjouteChampConteneurPageInterneSpeciale(IParamObjet* piParamObjet) = 0;  // 16
    // 17, 18: new parameter objects, one reference for the caller.
    virtual IParamPage* vpclCreeParamPage() = 0;
    // The caller ends its use of the new object with vRelease, as for the page parameters.
    virtual IParamObjet* vpclCreeParamObjet() = 0;
    virtual void* vpiGetGenerationExport_OBSOLETE() = 0;                            // 19
    virtual bool bChangeParamPage(IParamPage* piParamPage) = 0;                      // 20
    virtual const void* vpiGetGenerationExportConst() = 0;                          // 21
    virtual void* vpiGetModifieurPage() = 0;                                         // 22
    virtual void vDebutSousEtat() = 0;                                               // 23
    virtual void vFinSousEtat() = 0;                                                 // 24
    // One declaration fills two table entries under the Itanium C++ ABI, the complete and the
    // deleting destructor. A compiler that emits a single entry would put the next operation at 26
    // instead of 27.
    virtual ~IPageHTML() = default;                                                  // 25, 26
    virtual IParamObjet* vpclGetOuCreeParam() = 0;                                   // 27
};

namespace PageHTMLSlot {
enum : int {
    // Jumps from 2 to 6 because slots 3 to 5 of the base are not named here, so the values are
    // written out rather than left to count up.
    nGetVersion = 0, nGetCompatSince = 1, nGetDllNum_OBSOLETE = 2, Release = 6, bCreationPage = 7, bAjoutObjet = 8,
    bFinPage = 9, bSautPage = 10, bMiseEnPage = 11, bAnnulationPage = 12, pclGetXError = 13, bGetPrinterList = 14,
    bFinPageZone = 15, bAjouteChampConteneurPageInterneSpeciale = 16, vpclCreeParamPage = 17,
    vpclCreeParamObjet = 18, vpiGetGenerationExport_OBSOLETE = 19, bChangeParamPage = 20,
    vpiGetGenerationExportConst = 21, vpiGetModifieurPage = 22, vDebutSousEtat = 23, vFinSousEtat = 24,
    // Follows 24 directly since the destructor's entries 25 and 26 are not meant to be called by
    // number.
    vpclGetOuCreeParam = 27,
};
}  // namespace PageHTMLSlot
