#include "connectors/google/XmlObjectAutonome.h"

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/UpdateOps.h"

namespace {
eSERVICESGOOGLE eService(CXmlObject* pcl) { return static_cast<eSERVICESGOOGLE>(pcl->veGetService()); }

// Queues the operation (the manager takes its own reference) and drops the creator's.
void Queue(CXmlObjectMulti* pclFile, IUpdateOperation* piOperation) {
    pclFile->clGetUpdates().Ajoute(piOperation, 0);
    piOperation->dwRelease();
}
}  // namespace

void CXmlObjectAutonome::vNotifieAjout(CXmlObjectMulti* pclFils) {
    if (!pclFils || !pclFils->vbEstObjetAutonome()) {
        vNotifieModif();
        return;
    }
    Queue(this, new UpdateOps::CAjout(eService(this), this, pclFils));
}

void CXmlObjectAutonome::vNotifieModif() {
    CXmlObjectMulti* pclProprietaire = pclGetParent();
    if (!pclProprietaire) return;
    if (vbIsNouvelObjet()) {
        pclProprietaire->vNotifieAjout(this);
        return;
    }
    Queue(this, new UpdateOps::CModif(eService(this), this));
}

void CXmlObjectAutonome::vNotifieSuppr() {
    CXmlObjectMulti* pclParent = vpclGetParentLogique();
    if (!pclParent) return;
    clGetUpdates().ClearOps();
    Queue(pclParent, new UpdateOps::CSuppr(eService(this), this));
}

void CXmlObjectAutonome::_Relit(CHTTPResponse& clReponse, CXError* pclErreur, int nStatut) {
    if (clReponse.eGetCodeRetour() != nStatut) return;
    IDocumentXML* piDoc = CGoogleConnexion::s_piParseXMLResponse(clReponse, pclErreur, nStatut);
    if (!piDoc) return;
    if (INoeudXML* piRacine = piDoc->piGetRacine(0)) {
        // The server's entry, read again into this object (the same values a
        // new object over that node would copy in), which stays bound to it:
        // a later change is a modification of a known entry, not a new add.
        m_mapProprietes.Vide(0);
        SetNoeud(piRacine);
        _CXErrorModule60 clLecture;
        vInit(clLecture);
        piRacine->ReleaseRef();
    }
    piDoc->ReleaseRef();
}

void CXmlObjectAutonome::vPostAjout(CHTTPResponse& clReponse, CXError* pclErreur, CGoogleConnexion*, IVM*) {
    _Relit(clReponse, pclErreur, 201);
}

void CXmlObjectAutonome::vPostModif(CHTTPResponse& clReponse, CXError* pclErreur, IVM*) {
    _Relit(clReponse, pclErreur, 200);
}

void CXmlObjectAutonomeRacine::vNotifieModif() {
    if (vbIsNouvelObjet()) {
        vNotifieAjoutMoiMeme();
        return;
    }
    Queue(this, new UpdateOps::CModif(eService(this), this));
}

void CXmlObjectAutonomeRacine::vNotifieSuppr() {
    clGetUpdates().ClearOps();
    Queue(this, new UpdateOps::CSuppr(eService(this), this, false));
}

void CXmlObjectAutonomeRacine::vNotifieAjoutMoiMeme() {
    Queue(this, new UpdateOps::CAjoutMoiMeme(eService(this), this, vpszGetURLAjoutMoiMeme()));
}
