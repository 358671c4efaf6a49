// The language type gglTagEXIF: the "exif:tags" block of a photo entry, the
// camera data the photo service read from the picture (distance, exposure,
// flash, focal length, f-number, unique image identifier, ISO speed, make,
// model, time stamp). A nested element: a change is a change of the photo.
#pragma once
#include "connectors/google/PartieGData.h"

class CGglExifTags final : public CPartieGData<CGglExifTags, CXmlObjectMulti> {
#include "connectors/photos/GglExifTags.acces.h"

public:
    CGglExifTags(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CGglExifTags& operator=(const CGglExifTags& cl) {
        Assigne(&cl);
        return *this;
    }

private:
    friend class CPartieGData<CGglExifTags, CXmlObjectMulti>;
    ~CGglExifTags() override = default;
};
