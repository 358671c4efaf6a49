#include "connectors/google/XmlObjectSimpleAttribut.h"

#include <type_traits>

#include "base/abi/INoeudXML.h"
#include "base/strings/kldstrConversion.h"
#include "connectors/entry/ErreurModule60.h"

template <class T>
bool CXmlObjectSimpleAttribut<T>::czGetXmlContent(std::string& s) {
    s.clear();
    INoeudXML* piNoeud = this->piGetNoeud();
    if (!piNoeud) return false;
    const char* psz = piNoeud->pszGetValeurAttribut(m_sAttribut.c_str());
    if (!psz) return false;
    s = psz;
    return true;
}

template <class T>
void CXmlObjectSimpleAttribut<T>::vInit(CXError& clErreur) {
    // The attribute's text read from the tree, a short one decoded on the
    // stack: no copy of it made only to be read once.
    INoeudXML* piNoeud = this->piGetNoeud();
    const char* psz = piNoeud ? piNoeud->pszGetValeurAttribut(m_sAttribut.c_str()) : nullptr;
    if constexpr (std::is_same_v<T, CXYString<wchar_t>>) {
        // A text: decoded once into the value's buffer, as vbSet sets it.
        (void)clErreur;
        XmlObjectDetail::AffecteTexteUTF8(psz, this->m_Valeur);
        this->m_bAValeur = 1;
    } else {
        wchar_t aTexte[128];
        CXYString<wchar_t> sLong;
        this->vbSet(XmlObjectDetail::pszLarge(psz, aTexte, 128, sLong), clErreur);
    }
}

template <class T>
bool CXmlObjectSimpleAttribut<T>::_bEcrit(INoeudXML* piNoeud, CXError& clErreur) {
    if (!piNoeud) return false;
    CXYString<wchar_t> s;
    if (!this->vbGet(s, clErreur)) return false;
    const CXYString<char> u = PCWSTR_To_UTF8(s.pszGet() ? s.pszGet() : L"");
    return piNoeud->vbSetAttribut(m_sAttribut.c_str(), u.pszGet() ? u.pszGet() : "");
}

template <class T>
bool CXmlObjectSimpleAttribut<T>::vbCreateXml(INoeudXML* piNoeud, int bAttache, CXError& clErreur) {
    if (!_bEcrit(piNoeud, clErreur)) return false;
    if (bAttache) this->SetNoeud(piNoeud);
    return true;
}

template <class T>
bool CXmlObjectSimpleAttribut<T>::vbApplyToXml(CXError& clErreur) {
    if (this->vbIsNouvelObjet()) return false;
    // An unchanged value is not written again, so that a write-back of an
    // untouched entry changes nothing.
    CXYString<wchar_t> s;
    if (!this->vbGet(s, clErreur)) return false;
    std::string sActuel;
    const bool bPresent = czGetXmlContent(sActuel);
    const CXYString<char> u = PCWSTR_To_UTF8(s.pszGet() ? s.pszGet() : L"");
    if (bPresent && sActuel == (u.pszGet() ? u.pszGet() : "")) return false;
    return _bEcrit(this->piGetNoeud(), clErreur);
}

template class CXmlObjectSimpleAttribut<CXYString<wchar_t>>;

namespace Ggl {

CXmlObject* TexteOnHref::s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                     const char* pszNom) {
    auto* p = new TexteOnHref(piNoeud, eType, pclParent, pszNom);
    XmlObjectDetail::CErreurLecture clErreur;
    p->vInit(clErreur.clGet());
    return p->vpclGetXmlObject();
}

void TexteOnHref::vAccepte(CVisiteur* pclVisiteur) {
    if (pclVisiteur) pclVisiteur->Pose(this);
}

CXmlObject* TexteOnHref::vpclClone(CXmlObjectMulti* pclParent) {
    auto* p = new TexteOnHref(nullptr, eGetType(), pclParent, pszGetNom());
    _CXErrorModule60 clErreur;
    p->vInit(clErreur);
    p->m_Valeur = m_Valeur;
    p->m_bAValeur = 1;
    return p->vpclGetXmlObject();
}

}  // namespace Ggl
