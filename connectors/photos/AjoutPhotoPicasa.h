// The update operations of the photo service beyond the common ones: the
// upload of a new photo (its entry and its picture in one multipart/related
// body), the add of a comment or tag to a photo's entry feed, and the void
// operation that stands in for a delete already done.
#pragma once
#include "connectors/google/UpdateOps.h"

class CGglPhoto;

namespace UpdateOps {

// An operation that does nothing (code given at creation).
class CVoid final : public IUpdateOperation {
public:
    explicit CVoid(eUPDATEOPS eOperation) : m_eOperation(eOperation) {}
    void operator()(CGoogleConnexion*, IVM*, CXError*) override {}
    CXmlObjectMulti* pclGetObjet() override { return nullptr; }
    eUPDATEOPS eGetOperationId() override { return m_eOperation; }
    IUpdateOperation* vpclCopie(CXmlObjectMulti*, CXmlObjectMulti*) override { return new CVoid(m_eOperation); }
    bool vbRecursif() override { return false; }
    void vRemplace(IUpdateOperation*) override {}

private:
    eUPDATEOPS m_eOperation;
};

// The add of a comment or tag to the entry feed of its photo (the parent).
class CAjoutPicasa final : public CAjout {
public:
    CAjoutPicasa(eSERVICESGOOGLE eService, CXmlObjectMulti* pclParent, CXmlObjectMulti* pclObjet);
    ~CAjoutPicasa() override;
    CXYString<wchar_t> _vclGetUrlAjout() override;
    IUpdateOperation* vpclCopie(CXmlObjectMulti* pclEntree, CXmlObjectMulti* pclObjet) override;
};

// The upload of a new photo: into the default album when the parent is the
// photo itself, else into the parent album (by its "gphoto:id"; nothing
// sent without one). The picture's MIME type is the image service's
// ("MainIMG"); without the service the upload still goes, without it.
class CAjoutPhotoPicasa final : public COperationBase {
public:
    CAjoutPhotoPicasa(CXmlObjectMulti* pclParent, CGglPhoto* pclPhoto);
    ~CAjoutPhotoPicasa() override;
    CXYString<wchar_t> _vclGetUrlAjout() override;
    void _vDoOperation(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) override;
    IUpdateOperation* vpclCopie(CXmlObjectMulti* pclEntree, CXmlObjectMulti* pclObjet) override;
};

}  // namespace UpdateOps
