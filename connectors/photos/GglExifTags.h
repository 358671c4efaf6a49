// The language type gglTagEXIF: the "exif:tags" block of a photo entry, the
// camera data the photo service read from the picture (distance, exposure,
// flash, focal length, f-number, unique image identifier, ISO speed, make,
// model, time stamp). A nested element: a change is a change of the photo.
#pragma once
#include "connectors/google/PartieGData.h"

class CGglExifTags final : public CPartieGData<CGglExifTags, CXmlObjectMulti> {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 43 };
    static const stXmlPropriete s_m_stTabXmlDescription__[];
    static const unsigned int s_stTabXmlDescriptionNbElt__;

    CGglExifTags(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CGglExifTags& operator=(const CGglExifTags& cl) {
        Assigne(&cl);
        return *this;
    }

    double GetDistance(CCtxInfo*, CXError*);
    void SetDistance(CCtxInfo*, CXError*, double d);
    double GetExposition(CCtxInfo*, CXError*);
    void SetExposition(CCtxInfo*, CXError*, double d);
    int GetFlash(CCtxInfo*, CXError*);
    void SetFlash(CCtxInfo*, CXError*, int b);
    double GetDistanceFocale(CCtxInfo*, CXError*);
    void SetDistanceFocale(CCtxInfo*, CXError*, double d);
    double GetOuverture(CCtxInfo*, CXError*);
    void SetOuverture(CCtxInfo*, CXError*, double d);
    // IdImageUnique is a second name of the same element.
    CXYString<wchar_t> GetIdentifiantImageUnique(CCtxInfo*, CXError*);
    void SetIdentifiantImageUnique(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    CXYString<wchar_t> GetIdImageUnique(CCtxInfo* c, CXError* e) { return GetIdentifiantImageUnique(c, e); }
    void SetIdImageUnique(CCtxInfo* c, CXError* e, CXYString<wchar_t> s) { SetIdentifiantImageUnique(c, e, s); }
    long long GetISO(CCtxInfo*, CXError*);
    void SetISO(CCtxInfo*, CXError*, long long n);
    CXYString<wchar_t> GetConstructeur(CCtxInfo*, CXError*);
    void SetConstructeur(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    CXYString<wchar_t> GetModele(CCtxInfo*, CXError*);
    void SetModele(CCtxInfo*, CXError*, CXYString<wchar_t> s);
    long long GetTimestamp(CCtxInfo*, CXError*);
    void SetTimestamp(CCtxInfo*, CXError*, long long n);

private:
    friend class CPartieGData<CGglExifTags, CXmlObjectMulti>;
    ~CGglExifTags() override = default;
};
