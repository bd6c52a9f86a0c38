#pragma once
// The three levels a structure is divided at: the master grid's blocks, the
// elements, and the sub-elements that the analysis is run on. The viewers
// draw at one of them and the export writes one of them.

namespace orvane {

enum class TDivisionLevel { Master, Element, SubElement };

} // namespace orvane
