// The empty source of a precompiled-header target (cmake/KVArea.cmake:
// kv_pch_target): the header is what the target is for.
