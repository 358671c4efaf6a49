// The fixture of the Salesforce records' tests: answers read by the XML
// module (loaded into the stand-in machine's library shop) and records
// created over their root element as the SOAP call creates them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/google/Castor.h"
#include "connectors/salesforce/SFDeleteResult.h"
#include "connectors/salesforce/SFError.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace kvsf_essai {

inline std::wstring sW(const CXYString<wchar_t>& s) { return s.pszGet() ? s.pszGet() : L""; }

// An answer element read by the XML module; the document and root are
// released with it.
class CReponse {
public:
    explicit CReponse(const wchar_t* pszXML) {
        m_piDoc = CComposanteGGL::s_piGetXMLDoc(pszXML);
        if (m_piDoc) m_piRacine = m_piDoc->piGetRacine(0);
    }
    ~CReponse() {
        if (m_piRacine) m_piRacine->ReleaseRef();
        if (m_piDoc) m_piDoc->ReleaseRef();
    }
    CReponse(const CReponse&) = delete;
    CReponse& operator=(const CReponse&) = delete;
    // A record of class T over the root element, read at once (one reference).
    template <class T>
    T* pclCree() {
        if (!m_piRacine) return nullptr;
        return CCastor<T>::s_pclCast(T::s_pclCreate(m_piRacine, eTYPEPROP_ELEMENT, nullptr, "result"));
    }
    INoeudXML* m_piRacine = nullptr;

private:
    IDocumentXML* m_piDoc = nullptr;
};

class EnregistrementsSF : public kvggl_essai::CBoutiqueXMLServicesEssai {
protected:
    void SetUp() override {
        CBoutiqueXMLServicesEssai::SetUp();
        // The collections recognise their element type by its description.
        CSFError::ms_piType = reinterpret_cast<ITypeDescription*>(0x510);
        CSFDeletedRecord::ms_piType = reinterpret_cast<ITypeDescription*>(0x520);
    }
    void TearDown() override {
        CSFError::ms_piType = nullptr;
        CSFDeletedRecord::ms_piType = nullptr;
        CBoutiqueXMLServicesEssai::TearDown();
    }
};

using kvggl_essai::nAjoute;

}  // namespace kvsf_essai
