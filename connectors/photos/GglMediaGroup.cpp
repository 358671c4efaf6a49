/*
 * Keeps the counted reference that media contents and thumbnails hold on their picture. The
 * constructor takes a fresh empty image, SetImage swaps it, pclGetImage adds a reference for its
 * caller and the destructor releases the last one held. Assigne passes through SetImage, so copies
 * share one image object.
 */
#include "connectors/photos/GglMediaGroup.h"

#include "base/values/KLMemoImage.h"
#include "connectors/photos/AccesPhoto.h"

template <class D>
CMediaAvecImage<D>::CMediaAvecImage(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                    const char* pszNom)
    : CXmlObject(piNoeud, eType, pclParent, pszNom),
      CPartieGData<D, CXmlObjectMulti>(piNoeud, eType, pclParent, pszNom),
      m_pclImage(AccesPhoto::pclImageVide()) {}

template <class D>
CMediaAvecImage<D>::~CMediaAvecImage() {
    m_pclImage->dwRelease();
}

template <class D>
CKLMemoImage* CMediaAvecImage<D>::pclGetImage() {
    m_pclImage->AddRef();
    return m_pclImage;
}

template <class D>
void CMediaAvecImage<D>::SetImage(CKLMemoImage* pclImage) {
    CKLMemoImage* pclNouvelle = pclImage ? pclImage : AccesPhoto::pclImageVide();
    // The new reference is taken before the old one is dropped, so setting the image already held
    // cannot destroy it.
    if (pclImage) pclImage->AddRef();
    m_pclImage->dwRelease();
    m_pclImage = pclNouvelle;
}

template <class D>
void CMediaAvecImage<D>::Assigne(const D* pclSource) {
    if (!pclSource || pclSource == static_cast<const D*>(this)) return;
    CPartieGData<D, CXmlObjectMulti>::Assigne(pclSource);
    SetImage(static_cast<const CMediaAvecImage<D>*>(pclSource)->m_pclImage);
}

// The member bodies are in this .cpp, so a class built on the template must be instantiated here
// to link.
template class CMediaAvecImage<CGglMediaContent>;
template class CMediaAvecImage<CGglMediaThumbnail>;
