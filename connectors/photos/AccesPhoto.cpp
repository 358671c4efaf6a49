#include "connectors/photos/AccesPhoto.h"

#include "base/values/KLMemoImage.h"
#include "connectors/entry/AdressesGGL.h"

namespace AccesPhoto {

CXYString<wchar_t> sTexte(CXmlObjectMulti* pclObjet, const char* pszNom) {
    XmlObject::Texte* pcl = pclFeuille<XmlObject::Texte>(pclObjet, pszNom, false);
    if (!pcl || !pcl->m_Valeur.pGetData()) return CXYString<wchar_t>(L"");
    return pcl->m_Valeur;
}

void FixeTexte(CXmlObjectMulti* pclObjet, const char* pszNom, const CXYString<wchar_t>& s) {
    if (XmlObject::Texte* pcl = pclFeuille<XmlObject::Texte>(pclObjet, pszNom, true)) {
        pcl->m_Valeur = s.pGetData() ? s : CXYString<wchar_t>(L"");
        pcl->m_bAValeur = 1;
    }
    pclObjet->vNotifieModif();
}

std::wstring sRacineFlux() {
    std::wstring s = GGL_pszGetAdresse(EAdresseGGL::Photos);
    if (s.empty() || s.back() != L'/') s += L'/';
    return s;
}

std::wstring sFluxUtilisateur() { return sRacineFlux() + L"api/user/default"; }

std::wstring sOrigineFlux() {
    const std::wstring s = sRacineFlux();
    const size_t nSchema = s.find(L"://");
    if (nSchema == std::wstring::npos) return std::wstring();
    const size_t nChemin = s.find(L'/', nSchema + 3);
    return nChemin == std::wstring::npos ? s : s.substr(0, nChemin);
}

void PoseCategorie(CXmlObjectMulti* pclEntree, const wchar_t* pszGenre) {
    Ggl::CCategory* pcl = CCastor<Ggl::CCategory>::s_pclCast(pclEntree->pclGetCreatePropriete("category", 0));
    if (!pcl) return;
    const std::wstring sTerme = std::wstring(L"http://schemas.google.com/photos/2007#") + pszGenre;
    for (const auto& [pszAttribut, pszValeur] :
         {std::pair<const char*, const wchar_t*>{"scheme", L"http://schemas.google.com/g/2005#kind"},
          std::pair<const char*, const wchar_t*>{"term", sTerme.c_str()}}) {
        if (XmlObject::Texte* p = pclFeuille<XmlObject::Texte>(pcl, pszAttribut, true)) {
            p->m_Valeur = pszValeur;
            p->m_bAValeur = 1;
        }
    }
}

CKLMemoImage* pclImageVide() {
    auto* pcl = new CKLMemoImage();
    pcl->AddRef();
    return pcl;
}

}  // namespace AccesPhoto
