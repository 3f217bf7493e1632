#pragma once
// The three folders the app sees: the shipped resources (read-only), the
// documents folder (private, kept between runs) and the temporary folder.
// Drawing names them too, to show pictures the app saved or took.

namespace engine {

enum class Folder { Resource, Documents, Temporary };

}  // namespace engine
