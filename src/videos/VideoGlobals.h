#pragma once
// Makes the global holder of the video screens once, with the content's video catalogue and
// the content-server address; a holder already there is kept.

class GloabalVirable;

namespace VideoGlobals {

GloabalVirable* Ensure();

}  // namespace VideoGlobals
