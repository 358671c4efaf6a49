// The feeds of the photo service: an Atom document whose "entry" children
// are albums, photos, tags or comments. A list binds the feed's root and
// keeps its entries (nothing else of the feed); it is not a language type.
// The connection binds each answer to one and hands its entries on; an
// album or a photo keeps its own photos, tags and comments in lists it
// owns, which pass the additions made through the owner's array properties
// up to the owner (the album list does not: it is never owned by an entry).
#pragma once
#include "connectors/entry/ErreurModule60.h"
#include "xml/lie/XmlObject.h"

class CCtxInfo;

template <class D, int SERVICE, bool PASSE_AJOUT>
class CTListePhoto : public CXmlObjectMulti {
public:
    CTListePhoto(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CXmlObjectMulti(piNoeud, eType, pclParent, D::s_m_stTabXmlDescription__, 1, pszNom) {}

    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom) {
        D* p = new D(piNoeud, eType, pclParent, pszNom);
        XmlObjectDetail::CErreurLecture clErreur;
        p->vInit(clErreur.clGet());
        return p->vpclGetXmlObject();
    }
    CXmlObject* vpclGetXmlObject() override { return this; }
    CXmlObjectMulti* vpclGetXmlObjectMulti() override { return this; }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &D::s_pclCreate; }
    void vAccepte(CVisiteur* pclVisiteur) override {
        if (pclVisiteur) pclVisiteur->m_tabSlots[D::eSLOT_VISITEUR] = static_cast<D*>(this);
    }
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override {
        D* p = new D(nullptr, eTYPEPROP_ELEMENT, pclParent, pszGetNom());
        _CXErrorModule60 clErreur;
        p->vInit(clErreur);
        p->vAssign(this);
        return p->vpclGetXmlObject();
    }
    int veGetService() override { return SERVICE; }
    void vNotifieAjout(CXmlObjectMulti* pclFils) override {
        if constexpr (PASSE_AJOUT) {
            if (CXmlObjectMulti* pclProprietaire = pclGetParent()) pclProprietaire->vNotifieAjout(pclFils);
        } else {
            CXmlObjectMulti::vNotifieAjout(pclFils);
        }
    }
    void RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur) { _vRAZ(pclCtx, pclErreur); }
    // The entries, or null when the feed has none.
    CXmlObjectListe* pclGetEntrees() const { return pclGetListe("entry"); }
};

#define KV_LISTE_PHOTO(Classe, Service, PasseAjout, Slot)                                              \
    class Classe final : public CTListePhoto<Classe, Service, PasseAjout> {                             \
    public:                                                                                            \
        enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + (Slot) };                     \
        static const stXmlPropriete s_m_stTabXmlDescription__[1];                                      \
        Classe(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom) \
            : CXmlObject(piNoeud, eType, pclParent, pszNom), CTListePhoto(piNoeud, eType, pclParent, pszNom) {} \
    };

KV_LISTE_PHOTO(CGglListeAlbum, 5, false, 48)
KV_LISTE_PHOTO(CGglListePhoto, 5, true, 49)
KV_LISTE_PHOTO(CGglListeTag, 5, true, 50)
KV_LISTE_PHOTO(CGglListeCommentaire, 0, true, 51)

#undef KV_LISTE_PHOTO
