#include "grid/editor_link.h"

namespace px {
namespace {
GridEditorLink g_null;
GridEditorLink* g_editor = nullptr;
}  // namespace

GridEditorLink& Editor() { return g_editor ? *g_editor : g_null; }
void RegisterEditor(GridEditorLink* editor) {
  g_editor = editor;
  if (!editor) g_null = GridEditorLink();
}

}  // namespace px
