#include "connectors/photos/GglExifTags.h"

#include "connectors/photos/AccesPhoto.h"

using namespace AccesPhoto;

const stXmlPropriete CGglExifTags::s_m_stTabXmlDescription__[] = {
    {"exif:distance", &XmlObject::Double::s_pclCreate, eTYPEPROP_ELEMENT},
    {"exif:exposure", &XmlObject::Double::s_pclCreate, eTYPEPROP_ELEMENT},
    {"exif:flash", &XmlObject::Booleen::s_pclCreate, eTYPEPROP_ELEMENT},
    {"exif:focallength", &XmlObject::Double::s_pclCreate, eTYPEPROP_ELEMENT},
    {"exif:fstop", &XmlObject::Double::s_pclCreate, eTYPEPROP_ELEMENT},
    {"exif:imageUniqueID", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"exif:iso", &XmlObject::Entier64::s_pclCreate, eTYPEPROP_ELEMENT},
    {"exif:make", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"exif:model", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"exif:time", &XmlObject::Entier64::s_pclCreate, eTYPEPROP_ELEMENT},
};
const unsigned int CGglExifTags::s_stTabXmlDescriptionNbElt__ = 10;

double CGglExifTags::GetDistance(CCtxInfo*, CXError*) { return Valeur<XmlObject::Double>(this, "exif:distance", 0.0); }
void CGglExifTags::SetDistance(CCtxInfo*, CXError*, double d) { Fixe<XmlObject::Double>(this, "exif:distance", d); }
double CGglExifTags::GetExposition(CCtxInfo*, CXError*) { return Valeur<XmlObject::Double>(this, "exif:exposure", 0.0); }
void CGglExifTags::SetExposition(CCtxInfo*, CXError*, double d) { Fixe<XmlObject::Double>(this, "exif:exposure", d); }
int CGglExifTags::GetFlash(CCtxInfo*, CXError*) { return Valeur<XmlObject::Booleen>(this, "exif:flash", 0); }
void CGglExifTags::SetFlash(CCtxInfo*, CXError*, int b) { Fixe<XmlObject::Booleen>(this, "exif:flash", b); }
double CGglExifTags::GetDistanceFocale(CCtxInfo*, CXError*) {
    return Valeur<XmlObject::Double>(this, "exif:focallength", 0.0);
}
void CGglExifTags::SetDistanceFocale(CCtxInfo*, CXError*, double d) {
    Fixe<XmlObject::Double>(this, "exif:focallength", d);
}
double CGglExifTags::GetOuverture(CCtxInfo*, CXError*) { return Valeur<XmlObject::Double>(this, "exif:fstop", 0.0); }
void CGglExifTags::SetOuverture(CCtxInfo*, CXError*, double d) { Fixe<XmlObject::Double>(this, "exif:fstop", d); }
CXYString<wchar_t> CGglExifTags::GetIdentifiantImageUnique(CCtxInfo*, CXError*) {
    return sTexte(this, "exif:imageUniqueID");
}
void CGglExifTags::SetIdentifiantImageUnique(CCtxInfo*, CXError*, CXYString<wchar_t> s) {
    FixeTexte(this, "exif:imageUniqueID", s);
}
long long CGglExifTags::GetISO(CCtxInfo*, CXError*) { return Valeur<XmlObject::Entier64>(this, "exif:iso", 0LL); }
void CGglExifTags::SetISO(CCtxInfo*, CXError*, long long n) { Fixe<XmlObject::Entier64>(this, "exif:iso", n); }
CXYString<wchar_t> CGglExifTags::GetConstructeur(CCtxInfo*, CXError*) { return sTexte(this, "exif:make"); }
void CGglExifTags::SetConstructeur(CCtxInfo*, CXError*, CXYString<wchar_t> s) { FixeTexte(this, "exif:make", s); }
CXYString<wchar_t> CGglExifTags::GetModele(CCtxInfo*, CXError*) { return sTexte(this, "exif:model"); }
void CGglExifTags::SetModele(CCtxInfo*, CXError*, CXYString<wchar_t> s) { FixeTexte(this, "exif:model", s); }
long long CGglExifTags::GetTimestamp(CCtxInfo*, CXError*) { return Valeur<XmlObject::Entier64>(this, "exif:time", 0LL); }
void CGglExifTags::SetTimestamp(CCtxInfo*, CXError*, long long n) { Fixe<XmlObject::Entier64>(this, "exif:time", n); }
