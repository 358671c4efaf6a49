// The update operations of the GData entries, run by the update manager
// of an entry over a Google connection: an add posted to the owner's
// "alternate" link (or to a feed address), a modification sent with PUT to
// the entry's "edit" link, a delete sent to the same link, and the photo
// upload (an Atom entry and the image in one multipart/related body).
#pragma once
#include <string>

#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "connectors/oauth/HTTPRequete.h"
#include "xml/lie/UpdatesManager.h"

class CXmlObjectMulti;

namespace UpdateOps {

class COperationBase : public IUpdateOperation {
public:
    COperationBase(eUPDATEOPS eOperation, eSERVICESGOOGLE eService, CXmlObjectMulti* pclParent,
                   CXmlObjectMulti* pclObjet);
    ~COperationBase() override;
    // The replacement when one is set, else this operation.
    void operator()(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) override;
    CXmlObjectMulti* pclGetObjet() override { return m_pclObjet; }
    eUPDATEOPS eGetOperationId() override { return m_eOperation; }
    // True for a child entry added to or changed within another one.
    bool vbRecursif() override { return m_pclObjet != m_pclParent; }
    void vRemplace(IUpdateOperation* piAutre) override;

    // The "href" of the parent's "alternate" link, of the object's "edit"
    // link, and the delete address (the edit one); empty when missing.
    virtual CXYString<wchar_t> _vclGetUrlAjout();
    virtual CXYString<wchar_t> _vclGetUrlModif();
    virtual CXYString<wchar_t> _vclGetUrlSuppr() { return _vclGetUrlModif(); }
    virtual void _vDoOperation(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) = 0;

    // The entry's Atom text written into a new document ("entry" with the
    // module's namespaces): mode 0 for an add, 1 for a modification.
    static bool s_bConstruitEntree(CXmlObjectMulti* pclObjet, int nMode, CXYString<char>& sTexte, CXError* pclErreur);
    // The "href" of the first link of that finder in an entry's "link" list.
    static CXYString<wchar_t> s_sLien(CXmlObjectMulti* pclEntree, const wchar_t* pszRel);

protected:
    eUPDATEOPS m_eOperation;
    CXmlObjectMulti* m_pclObjet;
    CXmlObjectMulti* m_pclParent;
    eSERVICESGOOGLE m_eService;
    IUpdateOperation* m_piRemplacement = nullptr;
};

class CAjout : public COperationBase {
public:
    // One reference on the object when it is not the parent.
    CAjout(eSERVICESGOOGLE eService, CXmlObjectMulti* pclParent, CXmlObjectMulti* pclObjet);
    ~CAjout() override;
    void _vDoOperation(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) override;
    IUpdateOperation* vpclCopie(CXmlObjectMulti* pclEntree, CXmlObjectMulti* pclObjet) override;
};

class CAjoutMoiMeme final : public CAjout {
public:
    CAjoutMoiMeme(eSERVICESGOOGLE eService, CXmlObjectMulti* pclObjet, const wchar_t* pszURLAjout);
    CXYString<wchar_t> _vclGetUrlAjout() override { return m_sURLAjout; }
    IUpdateOperation* vpclCopie(CXmlObjectMulti* pclEntree, CXmlObjectMulti* pclObjet) override;

private:
    CXYString<wchar_t> m_sURLAjout;
};

class CModif final : public COperationBase {
public:
    CModif(eSERVICESGOOGLE eService, CXmlObjectMulti* pclObjet);
    void _vDoOperation(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) override;
    IUpdateOperation* vpclCopie(CXmlObjectMulti* pclEntree, CXmlObjectMulti* pclObjet) override;
};

class CSuppr final : public COperationBase {
public:
    // One reference on the object when the delete waits in another entry's
    // queue (a photo's in its album's). Queued in the object's own queue it
    // holds none: the object owns the queue, and a delete the service
    // refused, which stays queued, would otherwise keep it alive for ever.
    CSuppr(eSERVICESGOOGLE eService, CXmlObjectMulti* pclObjet, bool bReference = true);
    ~CSuppr() override;
    bool vbRecursif() override { return false; }
    // A header sent with the delete (the photo entries' "If-Match: *").
    void SetEntete(const wchar_t* pszNom, const wchar_t* pszValeur);
    void _vDoOperation(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) override;
    IUpdateOperation* vpclCopie(CXmlObjectMulti* pclEntree, CXmlObjectMulti* pclObjet) override;

private:
    CXYString<wchar_t> m_sNomEntete;
    CXYString<wchar_t> m_sValeurEntete;
    bool m_bReference;
};

// The boundary of the photo upload's body, and the body: the Atom entry,
// then the image with its MIME type. The fixed boundary is used unless the
// entry or the image holds it; then a random one is drawn.
constexpr const char* kszFRONTIERE = "vbhsik745z6d_84eo0pmlk__987";
std::string sCorpsMultipart(const std::string& sEntree, const std::string& sMime, const CKLBIN& clImage,
                            std::string& sFrontiere);

}  // namespace UpdateOps
