// An empty module keeps its library target alive.
