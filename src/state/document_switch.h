#pragma once

class myGraphicsScene;
class myGraphicsView;

// The record functions read the current document. Code that works on another one makes it
// current for a while through this guard; the previous one comes back on every way out.
class document_switch {
public:
  document_switch(myGraphicsView* view, myGraphicsScene* scene);
  ~document_switch();
  document_switch(const document_switch&) = delete;
  document_switch& operator=(const document_switch&) = delete;

private:
  myGraphicsView* const saved_view;
  myGraphicsScene* const saved_scene;
};
