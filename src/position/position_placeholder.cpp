// Replaced by the position model.
