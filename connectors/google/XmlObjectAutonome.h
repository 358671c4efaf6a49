// The GData entries that the server stores as entries of their own
// (contacts, contact groups, albums, photos, comments, tags): a change
// notice becomes an update operation queued in an update manager, which
// the connection runs when the application writes or deletes. A root entry
// (the root of its document: contact, contact group, album) adds itself to
// its feed; a child entry is added by its owner, and deleted through its
// logical parent's queue.
#pragma once
#include "xml/lie/XmlObject.h"

class CXmlObjectAutonome : public CXmlObjectMulti {
public:
    CXmlObjectAutonome(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                       const stXmlPropriete* pstTable, unsigned int nNbLignes, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CXmlObjectMulti(piNoeud, eType, pclParent, pstTable, nNbLignes, pszNom) {}

    // A child that is not stand-alone is a change of this entry; a
    // stand-alone one is added by this entry.
    void vNotifieAjout(CXmlObjectMulti* pclFils) override;
    // Nothing without an owner; a new entry is added by its owner; a known
    // one queues a modification.
    void vNotifieModif() override;
    // Queued in the logical parent's queue (this entry's own emptied); nothing without one.
    void vNotifieSuppr() override;
    // The entry becomes the one the server answered (201 for an add, 200
    // for a modification): its values read again from the answer's entry,
    // to which it is bound from then on (a known entry).
    void vPostAjout(CHTTPResponse& clReponse, CXError* pclErreur, CGoogleConnexion*, IVM*) override;
    void vPostModif(CHTTPResponse& clReponse, CXError* pclErreur, IVM*) override;
    void vPostSuppr(CHTTPResponse&, CXError*, CGoogleConnexion*, IVM*) override {}
    bool vbEstObjetAutonome() override { return true; }
    // The stand-alone entry that owns this one on the server, or null.
    virtual CXmlObjectMulti* vpclGetParentLogique() = 0;

protected:
    void _Relit(CHTTPResponse& clReponse, CXError* pclErreur, int nStatut);
};

class CXmlObjectAutonomeRacine : public CXmlObjectAutonome {
public:
    CXmlObjectAutonomeRacine(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                             const stXmlPropriete* pstTable, unsigned int nNbLignes, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CXmlObjectAutonome(piNoeud, eType, pclParent, pstTable, nNbLignes, pszNom) {}

    // A new root entry adds itself to its feed; a known one queues a modification.
    void vNotifieModif() override;
    // Queued in its own queue, emptied first.
    void vNotifieSuppr() override;
    CXmlObjectMulti* vpclGetParentLogique() override { return nullptr; }
    virtual void vNotifieAjoutMoiMeme();
    // The feed address to which a new entry of this kind is posted.
    virtual const wchar_t* vpszGetURLAjoutMoiMeme() = 0;
};
