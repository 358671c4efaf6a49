// The holds that a schema document's cache entry counts: the XML manager's
// cache keeps a loaded schema while some reference to the document or to one
// of its particles is held outside the cache.
#pragma once

class CElementEnMemoire {
public:
    virtual void AddRefExterne() = 0;
    // Dropping the last hold may remove the entry from the cache (and
    // release the document's creating reference).
    virtual void ReleaseRefExterne() = 0;

protected:
    ~CElementEnMemoire() = default;
};
