// The parameter objects that the report engine fills for the page export:
// CParamPage (the page's alias and its parameter record) and CParamObjet,
// the object parameters over TParamObjet<stPARAMEXPORT>: every field stored
// in the record as the engine gave it (texts, styles, images and buffers
// are the engine's pointers, not copies).
#pragma once
#include <cstring>

#include "base/abi/IPageHTML.h"
#include "base/objects/AddRefRelease.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"

// Page parameters that the engine fills through vpstParam and hands back to bCreationPage, which
// reads the engine pointer piMoteur from the record to choose the encoding. The object is
// reference counted and is created by the page's vpclCreeParamPage.
class CParamPage : public CImplInterfaceAddRefRelease<IParamPage, CAddRefRelease> {
public:
    CParamPage() {
        // Clearing the whole record leaves its pointers null, so piMoteur can be tested before the
        // engine has set it. The size and version must be written after this, or they would be
        // wiped too.
        std::memset(&m_stParam, 0, sizeof m_stParam);
        m_stParam.nTaille = stPARAMPAGE::nTAILLE;
        m_stParam.nVersion = stPARAMPAGE::nVERSION;
    }
    // A number apart from the record's own nVersion, which comes from stPARAMPAGE::nVERSION.
    int vnVersion() override { return 2; }
    // Gives the live record, not a copy: what the caller writes there is what the exporter reads
    // later. The pointer is good only while this object lives.
    stPARAMPAGE* vpstParam() override { return &m_stParam; }
    // The address is that of the CParamPage itself, so a caller must cast the void pointer back to
    // CParamPage and not straight to an interface type.
    void* pclGetInstance() override { return this; }
    void SetAlias(const wchar_t* pszAlias) override { m_sAlias = pszAlias; }
    const wchar_t* pszGetAlias() override { return m_sAlias.pszGet(); }
    // The page carries no separate PDF or HTML parameters, so callers of these two get null and
    // have to test for it.
    void* vpiGetParamPDF() override { return nullptr; }
    void* vpiGetParamHTML() override { return nullptr; }

private:
    CTString m_sAlias;
    stPARAMPAGE m_stParam;
};

// Implements the object parameters over a plain record T. T has to supply nTAILLE and nVERSION,
// must stand being cleared byte by byte, and must be a type that vpstParam may return when it
// overrides the interface's method. Setters and getters work straight on the record, so a value
// written through vpstParam is seen by the getters at once, and the other way round.
template <typename T>
class TParamObjet : public CImplInterfaceAddRefRelease<IParamObjet, CAddRefRelease> {
public:
    // RAZ covers only the record; the two members outside it take their starting values from their
    // own initialisers.
    TParamObjet() { RAZ(); }
    // The export field is the one pointer this object gives back. Those in the record belong to
    // the engine and are left alone.
    ~TParamObjet() override {
        if (m_piExportChamp) m_piExportChamp->vRelease();
    }
    // The record cleared, its size and version written again.
    void RAZ() {
        // The record's pointers are dropped without being released, as this object holds no
        // reference to them. A cleared object reads as kind 0, a text with a null label: given to
        // CPageXML::bAjoutObjet as it is, it would add an empty "TEXT" element. The page calls RAZ
        // before it hands its own object out again, so the engine must set the kind and fields
        // anew each time.
        std::memset(&m_stParam, 0, sizeof m_stParam);
        m_stParam.nTaille = T::nTAILLE;
        m_stParam.nVersion = T::nVERSION;
    }

    int vnVersion() override { return 4; }
    T* vpstParam() override { return &m_stParam; }
    // Stored as a 32-bit integer, so the record's layout does not depend on the size the compiler
    // gives the enum.
    void SetTypeObjet(eTYPEOBJET v) override { m_stParam.eTypeObjet = static_cast<int32_t>(v); }
    eTYPEOBJET eGetTypeObjet() override { return static_cast<eTYPEOBJET>(m_stParam.eTypeObjet); }
    // Only the pointer is kept, with no reference added: the information must live as long as this
    // object may be asked for it. Null means a plain object, and CPageXML relies on that to end
    // its recursion on a copied label.
    void SetInfoChampImpression(IInfoChampImpression* v) override { m_stParam.piInfoChampImpression = v; }
    IInfoChampImpression* piGetInfoChampImpression() override { return m_stParam.piInfoChampImpression; }
    void SetPosX(int v) override { m_stParam.nPosX = v; }
    int nGetPosX() override { return m_stParam.nPosX; }
    void SetPosY(int v) override { m_stParam.nPosY = v; }
    int nGetPosY() override { return m_stParam.nPosY; }
    // Flags sit in the record as integers, written as 0 or 1 and read as true for anything but 0.
    // If the engine puts 5 there directly, the getter answers true and Clone writes 1 into the
    // copy.
    void SetPositCSS(bool v) override { m_stParam.bPositCSS = v ? 1 : 0; }
    bool bGetPositCSS() override { return m_stParam.bPositCSS != 0; }
    // Nothing is worked out between fields: setting nPosX2 changes neither nPosX nor nLargeur, so
    // a caller that moves or resizes an object must set each value it wants changed.
    void SetPosX2(int v) override { m_stParam.nPosX2 = v; }
    int nGetPosX2() override { return m_stParam.nPosX2; }
    void SetPosY2(int v) override { m_stParam.nPosY2 = v; }
    int nGetPosY2() override { return m_stParam.nPosY2; }
    void SetEpaisseur(int v) override { m_stParam.nEpaisseur = v; }
    int nGetEpaisseur() override { return m_stParam.nEpaisseur; }
    void SetZOrder(int v) override { m_stParam.nZOrder = v; }
    int nGetZOrder() override { return m_stParam.nZOrder; }
    void SetNbLigne(int v) override { m_stParam.nNbLigne = v; }
    int nGetNbLigne() override { return m_stParam.nNbLigne; }
    void SetXArroundi(int v) override { m_stParam.nXArroundi = v; }
    int nGetXArroundi() override { return m_stParam.nXArroundi; }
    void SetYArroundi(int v) override { m_stParam.nYArroundi = v; }
    int nGetYArroundi() override { return m_stParam.nYArroundi; }
    void SetDPI(int v) override { m_stParam.nDPI = v; }
    int nGetDPI() override { return m_stParam.nDPI; }
    void SetLibPosX(int v) override { m_stParam.nLibPosX = v; }
    int nGetLibPosX() override { return m_stParam.nLibPosX; }
    void SetLibPosY(int v) override { m_stParam.nLibPosY = v; }
    int nGetLibPosY() override { return m_stParam.nLibPosY; }
    void SetLibLargeur(int v) override { m_stParam.nLibLargeur = v; }
    int nGetLibLargeur() override { return m_stParam.nLibLargeur; }
    void SetLibHauteur(int v) override { m_stParam.nLibHauteur = v; }
    int nGetLibHauteur() override { return m_stParam.nLibHauteur; }
    void SetStyle(IStyleCSS* v) override { m_stParam.piStyle = v; }
    IStyleCSS* piGetStyle() override { return m_stParam.piStyle; }
    void SetStyleLibelle(IStyleCSS* v) override { m_stParam.piStyleLibelle = v; }
    IStyleCSS* piGetStyleLibelle() override { return m_stParam.piStyleLibelle; }
    void SetStyleImagePNT(CStyleImage* v) override { m_stParam.pclStyleImagePNT = v; }
    CStyleImage* pclGetStyleImagePNT() override { return m_stParam.pclStyleImagePNT; }
    void SetLargeurBord(int v) override { m_stParam.nLargeurBord = v; }
    int nGetLargeurBord() override { return m_stParam.nLargeurBord; }
    void SetCouleurBord(uint32_t v) override { m_stParam.coCouleurBord = v; }
    uint32_t coGetCouleurBord() override { return m_stParam.coCouleurBord; }
    void SetTypeBouton(int v) override { m_stParam.nTypeBouton = v; }
    int nGetTypeBouton() override { return m_stParam.nTypeBouton; }
    void SetModeleAnnotation(void* v) override { m_stParam.pModeleAnnotation = v; }
    void* pGetModeleAnnotation() override { return m_stParam.pModeleAnnotation; }
    // Keeps the pointer, so the text must stay valid and unchanged until the object has been added
    // to the page. Replacing the label of a copy does not touch the source's text.
    void SetLibelle(const wchar_t* v) override { m_stParam.pszLibelle = v; }
    const wchar_t* pszGetLibelle() override { return m_stParam.pszLibelle; }
    void SetMultiligne(bool v) override { m_stParam.bMultiligne = v ? 1 : 0; }
    bool bGetMultiligne() override { return m_stParam.bMultiligne != 0; }
    void SetLargeur(int v) override { m_stParam.nLargeur = v; }
    int nGetLargeur() override { return m_stParam.nLargeur; }
    void SetHauteur(int v) override { m_stParam.nHauteur = v; }
    int nGetHauteur() override { return m_stParam.nHauteur; }
    void SetHauteurLigne(int v) override { m_stParam.nHauteurLigne = v; }
    int nGetHauteurLigne() override { return m_stParam.nHauteurLigne; }
    void SetSensEcriture(int v) override { m_stParam.nSensEcriture = v; }
    int nGetSensEcriture() override { return m_stParam.nSensEcriture; }
    void SetContenuInitial(const wchar_t* v) override { m_stParam.pszContenuInitial = v; }
    const wchar_t* pszGetContenuInitial() override { return m_stParam.pszContenuInitial; }
    void SetMasque(const wchar_t* v) override { m_stParam.pszMasque = v; }
    const wchar_t* pszGetMasque() override { return m_stParam.pszMasque; }
    void SetTypeSaisie(int v) override { m_stParam.nTypeSaisie = v; }
    int nGetTypeSaisie() override { return m_stParam.nTypeSaisie; }
    void SetLigne(uint32_t v) override { m_stParam.dwLigne = v; }
    uint32_t dwGetLigne() override { return m_stParam.dwLigne; }
    void SetColonne(uint32_t v) override { m_stParam.dwColonne = v; }
    uint32_t dwGetColonne() override { return m_stParam.dwColonne; }
    void SetLien(const wchar_t* v) override { m_stParam.pszLien = v; }
    const wchar_t* pszGetLien() override { return m_stParam.pszLien; }
    void SetDestinationLien(const wchar_t* v) override { m_stParam.pszDestinationLien = v; }
    const wchar_t* pszGetDestinationLien() override { return m_stParam.pszDestinationLien; }
    void SetImage(IImage* v) override { m_stParam.piImage = v; }
    IImage* piGetImage() override { return m_stParam.piImage; }
    // The XML export writes this path as the text of the "IMAGE" element; it does not read
    // piImage. A null path gives an empty element.
    void SetFichierImage(const wchar_t* v) override { m_stParam.pszFichierImage = v; }
    const wchar_t* pszGetFichierImage() override { return m_stParam.pszFichierImage; }
    void SetIntLargeur(int v) override { m_stParam.nIntLargeur = v; }
    int nGetIntLargeur() override { return m_stParam.nIntLargeur; }
    void SetIntHauteur(int v) override { m_stParam.nIntHauteur = v; }
    int nGetIntHauteur() override { return m_stParam.nIntHauteur; }
    void SetIntPosX(int v) override { m_stParam.nIntPosX = v; }
    int nGetIntPosX() override { return m_stParam.nIntPosX; }
    void SetIntPosY(int v) override { m_stParam.nIntPosY = v; }
    // The getter that goes with SetIntPosY despite its different name; it returns the stored value
    // and calculates nothing.
    int nGetCalculIntPosY() override { return m_stParam.nIntPosY; }
    void SetNom(const wchar_t* v) override { m_stParam.pszNom = v; }
    const wchar_t* pszGetNom() override { return m_stParam.pszNom; }
    // The rich text that CPageXML::s_bTexteRTF reads for an object of the RTF kind. The buffer
    // stays the engine's, and null stands for an empty text, not for an error.
    void SetContenu(CKVBuffer* v) override { m_stParam.pclContenu = v; }
    CKVBuffer* pclGetContenu() override { return m_stParam.pclContenu; }
    void SetDebutContenu(uint32_t v) override { m_stParam.dwDebutContenu = v; }
    uint32_t dwGetDebutContenu() override { return m_stParam.dwDebutContenu; }
    void SetFlagCarContenu(bool v) override { m_stParam.bFlagCarContenu = v ? 1 : 0; }
    // Reads the flag set by SetFlagCarContenu, not a count. The number itself goes through
    // SetNbCarContenu and dwGetNbCarContenu.
    bool bGetNbCarContenu() override { return m_stParam.bFlagCarContenu != 0; }
    void SetDC(void* v) override { m_stParam.pDC = v; }
    void* hGetDC() override { return m_stParam.pDC; }
    void SetImagePNT(IImagePNT* v) override { m_stParam.piImagePNT = v; }
    IImagePNT* piGetImagePNT() override { return m_stParam.piImagePNT; }
    void SetLargeurRef(int v) override { m_stParam.nLargeurRef = v; }
    int nGetLargeurRef() override { return m_stParam.nLargeurRef; }
    void SetHauteurRef(int v) override { m_stParam.nHauteurRef = v; }
    int nGetHauteurRef() override { return m_stParam.nHauteurRef; }
    void SetParamCodeBarre(CParamCodeBarre* v) override { m_stParam.pclParamCodeBarre = v; }
    CParamCodeBarre* pclGetParamCodeBarre() override { return m_stParam.pclParamCodeBarre; }
    void SetCodeBarre(bool v) override { m_stParam.bCodeBarre = v ? 1 : 0; }
    bool bGetCodeBarre() override { return m_stParam.bCodeBarre != 0; }
    void SetPeintre(IPeintre* v) override { m_stParam.piPeintre = v; }
    IPeintre* piGetPeintre() override { return m_stParam.piPeintre; }
    void SetNbCarContenu(uint32_t v) override { m_stParam.dwNbCarContenu = v; }
    uint32_t dwGetNbCarContenu() override { return m_stParam.dwNbCarContenu; }
    void SetKLFiligrane(IKLFiligrane* v) override { m_stParam.piKLFiligrane = v; }
    IKLFiligrane* piGetKLFiligrane() override { return m_stParam.piKLFiligrane; }
    void SetIssuDeRTF(bool v) override { m_bIssuDeRTF = v; }
    bool bEstIssuDeRTF() override { return m_bIssuDeRTF; }
    // Tells whether a buffer is attached, not whether it holds data: with an empty buffer this is
    // true while dwGetTailleContenu gives 0.
    bool bGetContenuKVBuffer() override { return m_stParam.pclContenu != nullptr; }
    // The size of the content buffer's data, 0 without one.
    uint32_t dwGetTailleContenu() override {
        return m_stParam.pclContenu ? static_cast<uint32_t>(m_stParam.pclContenu->nGetSize()) : 0;
    }
    // Takes over the caller's reference: none is added here, and the object releases the pointer
    // when another one replaces it or in the destructor. Passing null lets go of the current one.
    // The returned pointer is the one just stored and carries no extra reference.
    IExportChamp* vpiSetExportChamp(IExportChamp* piExport) override {
        if (m_piExportChamp) m_piExportChamp->vRelease();
        m_piExportChamp = piExport;
        return m_piExportChamp;
    }
    IExportChamp* vpiGetExportChamp() override { return m_piExportChamp; }
    // Copies field by field through the interface rather than copying the record, so the source
    // may be another implementation with a different record, and this object's own size and
    // version stay as they are. Pointers are copied as pointers, so both objects then share the
    // same texts, styles and buffers. A field added to the record needs its line here as well, or
    // copies will silently lack it.
    void Clone(IParamObjet* pclSource) override {
        // With a null source or the object itself nothing is changed, so earlier values remain.
        if (!pclSource || pclSource == this) return;
        SetTypeObjet(pclSource->eGetTypeObjet());
        // Comes across with the rest, which is why CPageXML sets it to null on its copy before
        // adding that copy.
        SetInfoChampImpression(pclSource->piGetInfoChampImpression());
        SetPosX(pclSource->nGetPosX());
        SetPosY(pclSource->nGetPosY());
        SetPositCSS(pclSource->bGetPositCSS());
        SetPosX2(pclSource->nGetPosX2());
        SetPosY2(pclSource->nGetPosY2());
        SetEpaisseur(pclSource->nGetEpaisseur());
        SetZOrder(pclSource->nGetZOrder());
        SetNbLigne(pclSource->nGetNbLigne());
        SetXArroundi(pclSource->nGetXArroundi());
        SetYArroundi(pclSource->nGetYArroundi());
        SetDPI(pclSource->nGetDPI());
        SetLibPosX(pclSource->nGetLibPosX());
        SetLibPosY(pclSource->nGetLibPosY());
        SetLibLargeur(pclSource->nGetLibLargeur());
        SetLibHauteur(pclSource->nGetLibHauteur());
        SetStyle(pclSource->piGetStyle());
        SetStyleLibelle(pclSource->piGetStyleLibelle());
        SetStyleImagePNT(pclSource->pclGetStyleImagePNT());
        SetLargeurBord(pclSource->nGetLargeurBord());
        SetCouleurBord(pclSource->coGetCouleurBord());
        SetTypeBouton(pclSource->nGetTypeBouton());
        SetModeleAnnotation(pclSource->pGetModeleAnnotation());
        SetLibelle(pclSource->pszGetLibelle());
        SetMultiligne(pclSource->bGetMultiligne());
        SetLargeur(pclSource->nGetLargeur());
        SetHauteur(pclSource->nGetHauteur());
        SetHauteurLigne(pclSource->nGetHauteurLigne());
        SetSensEcriture(pclSource->nGetSensEcriture());
        SetContenuInitial(pclSource->pszGetContenuInitial());
        SetMasque(pclSource->pszGetMasque());
        SetTypeSaisie(pclSource->nGetTypeSaisie());
        SetLigne(pclSource->dwGetLigne());
        SetColonne(pclSource->dwGetColonne());
        SetLien(pclSource->pszGetLien());
        SetDestinationLien(pclSource->pszGetDestinationLien());
        SetImage(pclSource->piGetImage());
        SetFichierImage(pclSource->pszGetFichierImage());
        SetIntLargeur(pclSource->nGetIntLargeur());
        SetIntHauteur(pclSource->nGetIntHauteur());
        SetIntPosX(pclSource->nGetIntPosX());
        SetIntPosY(pclSource->nGetCalculIntPosY());
        SetNom(pclSource->pszGetNom());
        SetContenu(pclSource->pclGetContenu());
        SetDebutContenu(pclSource->dwGetDebutContenu());
        SetFlagCarContenu(pclSource->bGetNbCarContenu());
        SetDC(pclSource->hGetDC());
        SetImagePNT(pclSource->piGetImagePNT());
        SetLargeurRef(pclSource->nGetLargeurRef());
        SetHauteurRef(pclSource->nGetHauteurRef());
        SetParamCodeBarre(pclSource->pclGetParamCodeBarre());
        SetCodeBarre(pclSource->bGetCodeBarre());
        SetPeintre(pclSource->piGetPeintre());
        SetNbCarContenu(pclSource->dwGetNbCarContenu());
        // The export field is not copied: each object releases the one it holds, so the same
        // pointer in two objects without a second reference would be released twice.
        SetKLFiligrane(pclSource->piGetKLFiligrane());
    }

private:
    // Handed out by address through vpstParam, so it must stay a direct member of the object and
    // never be moved while a caller may hold that address.
    T m_stParam;
    // Kept beside the record, so it can be reached only through its setter and getter and not
    // through vpstParam.
    bool m_bIssuDeRTF = false;
    // Owned, unlike the record's pointers, and null until vpiSetExportChamp is called.
    IExportChamp* m_piExportChamp = nullptr;
};

// Gives the template a plain name for the page exporters, which create it with new and call RAZ on
// the concrete type, as CPageXML does through TPageHTMLCommun. It starts with one reference, which
// its creator gives back with Release.
class CParamObjet : public TParamObjet<stPARAMEXPORT> {};
